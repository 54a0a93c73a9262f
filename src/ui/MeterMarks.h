#pragma once

#include <vector>

#include "flow/PlayStateScript.h"
#include "platform/core/Ref.h"

namespace sky {
class SceneObject;
}

namespace skystack {

class GameController;
class Mark;

/// Puts three height marks in the world when play starts, at a quarter, half and three
/// quarters of the climb from the character to the finish line, labelled 25%, 50% and 75%.
/// They stay until the next start of play replaces them.
class MeterMarks : public PlayStateScript {
    SKY_TYPE(MeterMarks)
  public:
    /// Removes the old marks and creates the three new ones.
    void CreateMarks();
    /// Destroys the current marks (at the end of the frame) and forgets them.
    void ClearMarks();

  protected:
    void StartPlaying() override;
    void OnPlayScriptDestroy() override;

  private:
    sky::Ref<Mark> _percentMark;
    /// Authored; used by nothing.
    sky::Ref<sky::SceneObject> _debugMark;
    sky::Ref<GameController> _gameController;
    std::vector<sky::Ref<sky::SceneObject>> _marks;
};

}  // namespace skystack
