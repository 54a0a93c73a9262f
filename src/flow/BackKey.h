#pragma once

#include "platform/core/Component.h"

namespace skystack {

class GameController;

/// Escape, and the phone's Back key (which arrives as Escape), leave a level's result card
/// (won or failed) for the level menu, so no screen of a level is a dead end, and the world
/// menu for the title; in play the same key is the pause's. GoBack is the one place that decides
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
