/*
 * Connects a component to the running engine. Enabling goes through the engine, which runs the
 * hooks; routines go to its scheduler. A hook left at its default reports itself when first
 * called: per-frame ones leave the engine's call lists, trigger ones set a bit that HookDispatch
 * reads. Starting a routine needs an engine, while stopping one also works after the engine is
 * gone.
 */
#include "platform/core/Component.h"

#include <typeindex>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace sky {

Component::~Component() = default;

size_t ComponentClass::Number(const Component& c) {
    static std::unordered_map<std::type_index, size_t> numbers;
    // The size is taken before the insert, so new classes get 0, 1, 2 and a known class keeps its
    // number.
    const size_t number =
        numbers.try_emplace(std::type_index(typeid(c)), numbers.size()).first->second;
    c._classId = static_cast<int>(number);
    return number;
}

Transform& Component::transform() const { return _owner->transform(); }

// An override must not call this base version: that would drop the override from the engine's list
// as well.
void Component::OnPhysicsStep() {
    Engine::Current().LeaveDefaultHook(*this, Engine::kPhysicsStepHook);
}
void Component::OnFrame() { Engine::Current().LeaveDefaultHook(*this, Engine::kFrameHook); }
void Component::OnLateFrame() { Engine::Current().LeaveDefaultHook(*this, Engine::kLateFrameHook); }
void Component::OnTriggerEnter(Collider2D& /*other*/) {
    _defaultTriggerHooks |= HookDispatch::kTriggerEnter;
}
void Component::OnTriggerStay(Collider2D& /*other*/) {
    _defaultTriggerHooks |= HookDispatch::kTriggerStay;
}
void Component::OnTriggerExit(Collider2D& /*other*/) {
    _defaultTriggerHooks |= HookDispatch::kTriggerExit;
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled || _destroyed) return;
    _enabled = enabled;
    // Without a scene only the flag is stored; it takes effect when the engine adopts the object.
    if (_owner != nullptr && _owner->scene() != nullptr) {
        Engine::Current().UpdateActiveAndEnabled(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (_destroyed || _owner == nullptr || _owner->scene() == nullptr ||
        !_owner->activeInHierarchy()) {
        Log::Warning("CORE: a routine cannot start on " +
                     (_owner ? _owner->Path() : std::string("a detached component")) +
                     " because it is inactive; activate the object first");
        return {};
    }
    return Engine::Current().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (!handle) return;
    if (Engine* engine = Engine::CurrentOrNull()) engine->routines().Stop(*this, handle);
    handle = {};
}

void Component::StopAllRoutines() {
    if (_routineCount == 0) return;
    if (Engine* engine = Engine::CurrentOrNull()) engine->routines().StopAll(*this);
}

void Component::FollowGameClock(RoutineHandle handle) {
    if (!handle) return;
    if (Engine* engine = Engine::CurrentOrNull()) engine->routines().FollowGameClock(*this, handle);
}

namespace {
// Both parameters are by value, because the routine outlives the CallDelayed call that made it.
Routine CallAfter(float seconds, std::function<void()> call) {
    co_await Seconds(seconds);
    call();
}
}  // namespace

RoutineHandle Component::CallDelayed(float seconds, std::function<void()> call) {
    return StartRoutine(CallAfter(seconds, std::move(call)));
}

}  // namespace sky
