// The frame, in its fixed order. Every frame of the game goes through Engine::Frame.
#include <algorithm>

#include "platform/core/Engine.h"

namespace sky {

void Engine::RunFirstFrames() {
    while (!_pendingFirstFrame.empty()) {
        std::vector<Component*> batch;
        batch.swap(_pendingFirstFrame);
        for (Component* c : batch) {
            if (c->_destroyed || c->_firstFrameDone || !c->_activeAndEnabled) continue;
            c->_firstFrameDone = true;
            JoinHooks(*c);
            c->OnFirstFrame();
        }
    }
}

void Engine::Frame(float deltaSeconds) {
    Scope own(*this);
    _time.unscaledDeltaTime = deltaSeconds;
    _time.deltaTime = deltaSeconds * _time.timeScale;
    // A scale changed during the frame takes effect with the next one, so a pause excludes
    // whole frames and resuming continues exactly where the last running frame ended.
    _time.gameTimeStopped = _time.timeScale <= 0.0f;
    _time.time += _time.deltaTime;
    _time.realtimeSinceStartup += deltaSeconds;
    ++_time.frameCount;
    _frameHooksPhase = FrameHooksPhase::Before;
    _lateFrameHooksPhase = FrameHooksPhase::Before;

    // 1. input snapshot
    for (auto& module : _modules) module->BeginFrame(*this);

    // 2. first-frame hooks, also of components those hooks create
    RunFirstFrames();

    // 3. fixed physics steps
    _time.fixedAccumulator += std::min(_time.deltaTime, _time.maximumDeltaTime);
    while (_time.fixedAccumulator + 1e-7 >= _time.fixedDeltaTime) {
        _time.fixedAccumulator -= _time.fixedDeltaTime;
        ++_time.physicsStepCount;
        _physicsStepHooks.ForEach([](Component& c) { c.OnPhysicsStep(); });
        for (auto& module : _modules) module->PhysicsStep(*this, _time.fixedDeltaTime);
    }

    // 4. frame hooks
    for (size_t i = 0, count = _beforeFrameHooks.size(); i < count; ++i) _beforeFrameHooks[i]();
    _frameHooksPhase = FrameHooksPhase::Running;
    _frameHooks.ForEach([](Component& c) { c.OnFrame(); });
    _frameHooksPhase = FrameHooksPhase::Over;

    // 5. routines and delayed calls that are due
    _routines.Tick(_time.frameCount, _time.time, !_time.gameTimeStopped);

    // 6. late-frame hooks
    for (size_t i = 0, count = _beforeLateFrameHooks.size(); i < count; ++i)
        _beforeLateFrameHooks[i]();
    _lateFrameHooksPhase = FrameHooksPhase::Running;
    _lateFrameHooks.ForEach([](Component& c) { c.OnLateFrame(); });
    _lateFrameHooksPhase = FrameHooksPhase::Over;

    // 7. end-of-frame destruction
    while (!_pendingDestroyObjects.empty() || !_pendingDestroyComponents.empty()) {
        std::vector<Ref<SceneObject>> objects;
        objects.swap(_pendingDestroyObjects);
        for (const auto& o : objects) DestroyImmediate(o.Get());
        std::vector<Ref<Component>> components;
        components.swap(_pendingDestroyComponents);
        for (const auto& c : components) DestroyImmediate(c.Get());
    }
    _routines.Compact();
    FreeGraveyard();
    for (auto& module : _modules) module->EndFrame(*this);

    // 8. render and present
    for (auto& module : _modules) module->Render(*this);
}

void Engine::RunFrames(int count, float deltaSeconds) {
    for (int i = 0; i < count && !_quitRequested; ++i) Frame(deltaSeconds);
}

}  // namespace sky
