#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sky {
class SceneObject;
}

namespace skystack {

class GameController;

/// A progress bar whose horizontal scale grows from 0 at the start of play to 1 at the
/// finish line; updated every frame once the controller knows a finish line.
class LevelProgress : public sky::Component {
    SKY_TYPE(LevelProgress)
  public:
    /// The scene's game controller; authored.
    sky::Ref<GameController> gameController;

  protected:
    void OnFrame() override;

  private:
    sky::Ref<sky::SceneObject> _bar;
};

}  // namespace skystack
