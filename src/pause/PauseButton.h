#pragma once

#include "platform/core/Component.h"

namespace skystack {

/// Binds a UI button to the game's pause: a click calls its action on the scene's GamePause.
class PauseButton : public sky::Component {
    SKY_TYPE(PauseButton)
  public:
    enum class Action { TooglePause, Resume, Retry, Back };

    /// Authored.
    Action action = Action::TooglePause;

  protected:
    void OnPointerClick() override;
};

}  // namespace skystack
