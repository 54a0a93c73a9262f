#pragma once

#include "flow/IRestart.h"
#include "flow/PlayStateScript.h"
#include "flow/ViewWidth.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace skystack {

class GameController;
class LevelCreator;
class Tower;

/// The play camera: shows the play column (refitted whenever the screen changes size), climbs
/// by itself at the level's camera speed while playing, eases up to keep the newest block in
/// view, and never moves down.
class CameraController : public PlayStateScript, public IRestart {
    SKY_TYPE(CameraController)
  public:
    /// Source of the last connected block; authored.
    sky::Ref<Tower> baseTower;
    /// Reports the character's death; authored.
    sky::Ref<GameController> gameController;
    /// Source of the level's camera speed; authored.
    sky::Ref<LevelCreator> levelCreator;
    /// World units taken off the orthographic size; authored.
    float zoom = 0.0f;

    /// Back at the start position, with no easing left over.
    void Restart() override;

  protected:
    void OnPlayScriptFirstFrame() override;
    void OnLateFrame() override;
    void StartPlaying() override;

  private:
    sky::Routine MoveCamera();
    void ScaleToWidth();

    sky::Vector3 _easedYPos;
    sky::Vector3 _startPos;
    float _followOffset = 2.0f;
    ViewWidth::Fit _fit;
};

}  // namespace skystack
