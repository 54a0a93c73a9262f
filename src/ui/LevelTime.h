#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sky {
class UIText;
}

namespace skystack {

class GameController;

/// Shows the running level time ("12.50s") every frame, in play or not.
class LevelTime : public sky::Component {
    SKY_TYPE(LevelTime)

  protected:
    void OnFrame() override;

  private:
    sky::Ref<sky::UIText> _text;
    sky::Ref<GameController> _gameController;
};

}  // namespace skystack
