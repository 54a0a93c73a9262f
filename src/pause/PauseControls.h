#pragma once

#include <vector>

#include "pause/PauseLayer.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace skystack {

/// What an authored control pauses: a fixed list of layers and, when `stopsGameTime`, the
/// game clock too (time scale 0: physics, game-time routines and everything timed by the frame
/// delta stand still while real time goes on).
class PauseControls : public sky::Component {
    SKY_TYPE(PauseControls)
  public:
    /// Paused in list order; authored.
    std::vector<sky::Ref<PauseLayer>> layers;
    /// Also stops the game clock while paused; authored.
    bool stopsGameTime = false;

    /// Pauses the layers, then stops the clock. Nothing without a pause manager but the clock.
    void Pause();
    /// Starts the clock again at the scale it had, then resumes the layers.
    void Resume();

  protected:
    /// A control that goes while it holds the clock gives it back.
    void OnDestroy() override;

  private:
    float _timeScaleBeforePause = 1.0f;
    bool _stoppedTime = false;
};

}  // namespace skystack
