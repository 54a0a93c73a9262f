#pragma once

#include "platform/core/Component.h"

namespace skystack {

class GameController;

/// Escape, and the phone's Back key (which arrives as Escape), leave a level for the level
/// menu, while it is played and on its result cards. GoBack is the one place that decides
/// what going back does.
class BackKey : public sky::Component {
    SKY_TYPE(BackKey)
  public:
    /// Whether the back key went down in this frame.
    static bool Pressed();

  protected:
    void OnFrame() override;

  private:
    static void GoBack(GameController& controller);
};

}  // namespace skystack
