#pragma once

#include "flow/PlayStateScript.h"
#include "platform/core/Ref.h"

namespace sky {
class UIText;
}

namespace skystack {

class GameController;

/// Shows the loaded level's best time ("12.50s", or "-" before a first finish), refreshed
/// when play starts and at once when a win sets a record.
class BestLevelTime : public PlayStateScript {
    SKY_TYPE(BestLevelTime)
  public:
    /// Refreshes the text from the stored fastest time; without a loaded level it is kept.
    void UpdateText();

  protected:
    void OnPlayScriptFirstFrame() override;
    void OnPlayScriptDestroy() override;
    void StartPlaying() override;

  private:
    sky::Ref<sky::UIText> _text;
    sky::Ref<GameController> _gameController;
};

}  // namespace skystack
