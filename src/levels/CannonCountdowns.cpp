/*
 * Holds sleeping cannons in one packed list and counts them down together just before the frame
 * hooks. Sleep takes a cannon out of the frame hooks and writes its list position into it;
 * CountDown or an outside call later passes it to Wake, which returns the countdown and puts the
 * hook back. Each cannon's stored slot must match its place in the list.
 */
#include "levels/CannonCountdowns.h"

#include <cassert>

#include "flow/GameState.h"
#include "levels/Cannon.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/Time.h"

namespace skystack {

namespace {
sky::EngineLocal<CannonCountdowns> gCountdowns;
}  // namespace

CannonCountdowns::CannonCountdowns() {
    if (sky::Engine* engine = sky::Engine::CurrentOrNull())
        engine->CallBeforeFrameHooks([this] { CountDown(); });
}

CannonCountdowns& CannonCountdowns::Current() { return gCountdowns.Get(); }

void CannonCountdowns::Sleep(Cannon& cannon, float countdown, const sky::Ref<GameState>& state) {
    assert(cannon._countdownSlot < 0);
    sky::Engine::Current().SleepFrameHook(cannon);
    cannon._countdownSlot = static_cast<int>(_sleepers.size());
    // Both readings start equal, so a wake later in this same frame returns the same countdown
    // either way.
    _sleepers.push_back({&cannon, state, countdown, countdown, sky::Time::frameCount()});
}

// The cannon must be asleep here: its slot of -1 otherwise would become a huge index.
void CannonCountdowns::Wake(Cannon& cannon) {
    const auto slot = static_cast<size_t>(cannon._countdownSlot);
    const Sleeper& sleeper = _sleepers[slot];
    // This frame's subtraction was made here ahead of the cannon's hook: if the hooks have not
    // come to the cannon yet, its hook is still to make it.
    sky::Engine& engine = sky::Engine::Current();
    const bool aheadOfHook =
        sleeper.frame == sky::Time::frameCount() && !engine.FrameHooksReached(cannon);
    cannon._timeSinceLastFire = aheadOfHook ? sleeper.before : sleeper.countdown;
    Remove(slot);
    engine.WakeFrameHook(cannon);
}

void CannonCountdowns::CountDown() {
    const float deltaTime = sky::Time::deltaTime();
    const uint64_t frame = sky::Time::frameCount();
    for (size_t slot = 0; slot < _sleepers.size();) {
        Sleeper& sleeper = _sleepers[slot];
        const GameState* state = sleeper.state.Get();
        if (state != nullptr && state->GetState() != GameState::State::Playing) {
            // Time stands still, so both readings are made equal and a wake this frame loses
            // nothing.
            sleeper.before = sleeper.countdown;
            sleeper.frame = frame;
            ++slot;
            continue;
        }
        const float countdown = sleeper.countdown - deltaTime;
        // With 0.01 left and a delta of 0.016 the result is -0.006, so the cannon wakes holding
        // 0.01. The negated test also wakes it on NaN.
        if (!(countdown > 0.0f)) {
            // Due: the cannon's own hook makes this subtraction and fires.
            Wake(*sleeper.cannon);
            continue;  // another sleeper took this slot
        }
        sleeper.before = sleeper.countdown;
        sleeper.countdown = countdown;
        sleeper.frame = frame;
        ++slot;
    }
}

void CannonCountdowns::Remove(size_t slot) {
    _sleepers[slot].cannon->_countdownSlot = -1;
    if (slot + 1 < _sleepers.size()) {
        _sleepers[slot] = std::move(_sleepers.back());
        _sleepers[slot].cannon->_countdownSlot = static_cast<int>(slot);
    }
    _sleepers.pop_back();
}

}  // namespace skystack
