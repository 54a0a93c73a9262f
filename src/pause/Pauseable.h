#pragma once

#include <cstddef>

#include "pause/PauseLayer.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace skystack {

/// A component the pause system can freeze. It registers with the scene's PauseManager at its
/// first frame (taking the manager's default layer when it has none) and keeps a clock that
/// stops while it is paused. Derived kinds react in HandlePause / HandleResume and do their
/// per-frame work in the *WithPause operations, which run only while not paused.
class Pauseable : public sky::Component {
    SKY_TYPE(Pauseable)
  public:
    /// The layer it pauses with; authored. Empty at registration: the manager's default.
    sky::Ref<PauseLayer> layer;

    /// Freezes it; nothing when already paused.
    void Pause();
    /// Lets it run again; nothing when running.
    void Resume();
    bool IsPaused() const { return _paused; }

  protected:
    /// Runs OnPauseableFirstFrame, then registers with the manager (which may pause it at once).
    void OnFirstFrame() final;
    void OnDestroy() final;
    void OnFrame() final;
    void OnLateFrame() final;
    void OnPhysicsStep() final;

    /// The derived kind's first-frame work, such as finding what it freezes.
    virtual void OnPauseableFirstFrame() {}
    /// Once per change from running to paused.
    virtual void HandlePause() {}
    /// Once per change from paused to running.
    virtual void HandleResume() {}
    /// Per-step, per-frame and late per-frame work, run while not paused. A kind that leaves
    /// one at its default costs nothing for it: the engine stops calling that hook.
    virtual void FixedUpdateWithPause() { sky::Component::OnPhysicsStep(); }
    virtual void UpdateWithPause() { sky::Component::OnFrame(); }
    virtual void LateUpdateWithPause() { sky::Component::OnLateFrame(); }

    /// The last frame delta seen while running; 0 from a pause until the next frame after it.
    /// Kept only for a kind that has per-frame work.
    float deltaTime = 0.0f;
    /// Seconds of frames run while not paused (only for a kind with per-frame work).
    float totalTime = 0.0f;
    /// As deltaTime and totalTime, for physics steps (only for a kind with per-step work).
    float deltaTimeFixed = 0.0f;
    float totalTimeFixed = 0.0f;

  private:
    friend class PauseManager;
    bool _paused = false;
    /// Its place in the manager's list, so that leaving needs no search.
    std::size_t _managerSlot = 0;
};

}  // namespace skystack
