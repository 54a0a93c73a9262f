#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sky {
class UIText;
}

namespace skystack {

class GameController;

/// The win card: each time it shows it tells the attempt's time and, when the time is a new
/// record, shows its NEW BEST mark. Its buttons' operations find the game controller anew and
/// do nothing without one.
class OverlayWin : public sky::Component {
    SKY_TYPE(OverlayWin)
  public:
    /// Restarts the level.
    void Retry();
    /// Loads the next level of the world (a random one after the last).
    void Next();
    /// Back to the level selection.
    void Back();
    /// Fills in the time and the NEW BEST mark from the game controller.
    void ShowResult();

  protected:
    void OnEnable() override { ShowResult(); }

  private:
    sky::Ref<GameController> _gameController;
    /// Shows "TIME 12.34s"; authored.
    sky::Ref<sky::UIText> _time;
    /// Active only after a record; authored.
    sky::Ref<sky::SceneObject> _newBest;
};

}  // namespace skystack
