#include "platform/anim/SleptFrames.h"

#include "platform/core/Engine.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/Time.h"

namespace sky {

namespace {
EngineLocal<SleptFrames> gSleptFrames;
}  // namespace

SleptFrames::SleptFrames() {
    Engine* engine = Engine::CurrentOrNull();
    if (engine == nullptr) return;
    engine->CallBeforeLateFrameHooks([this] { Record(Time::deltaTime(), Time::frameCount()); });
    // Made while this frame's late-frame hooks run: a sleeper they have not come to yet still
    // takes in this frame.
    if (engine->LateFrameHooksRunning()) Record(Time::deltaTime(), Time::frameCount());
}

SleptFrames& SleptFrames::Current() { return gSleptFrames.Get(); }

void SleptFrames::Join(uint64_t frame) { ++_sleepers[frame]; }

void SleptFrames::Leave(uint64_t frame) {
    const auto sleepers = _sleepers.find(frame);
    assert(sleepers != _sleepers.end());
    if (sleepers != _sleepers.end() && --sleepers->second == 0) _sleepers.erase(sleepers);
}

void SleptFrames::Record(float deltaTime, uint64_t frame) {
    if (_sleepers.empty()) _deltas.clear();
    // No sleeper needs the frames it has taken in.
    const uint64_t needed = _sleepers.empty() ? frame : _sleepers.begin()->first + 1;
    while (!_deltas.empty() && _first < needed) {
        _deltas.pop_front();
        ++_first;
    }
    if (_deltas.empty()) _first = frame;
    _deltas.push_back(deltaTime);
}

}  // namespace sky
