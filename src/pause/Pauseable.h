#pragma once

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
    virtual void FixedUpdateWithPause() {}
    virtual void UpdateWithPause() {}
    virtual void LateUpdateWithPause() {}

    /// The last frame delta seen while running; 0 from a pause until the next frame after it.
    float deltaTime = 0.0f;
    /// Seconds of frames run while not paused.
    float totalTime = 0.0f;
    /// As deltaTime and totalTime, for physics steps.
    float deltaTimeFixed = 0.0f;
    float totalTimeFixed = 0.0f;

  private:
    bool _paused = false;
};

}  // namespace skystack
