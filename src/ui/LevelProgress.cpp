#include "ui/LevelProgress.h"

#include "flow/GameController.h"
#include "platform/core/SceneObject.h"

namespace skystack {

SKY_DEFINE_TYPE(LevelProgress) {
    fields.Field("gameController", &LevelProgress::gameController);
    fields.Field("_bar", &LevelProgress::_bar);
}

void LevelProgress::OnFrame() {
    if (!gameController || !_bar || !gameController->HasFinishLine()) return;
    // 1 at the start of play, 0 at or above the finish line.
    const float remaining = gameController->GetNormalizedDistanceToFinishLine();
    _bar->transform().SetLocalScale({1.0f - remaining, 1.0f, 0.0f});
}

}  // namespace skystack
