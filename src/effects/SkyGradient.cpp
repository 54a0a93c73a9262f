/*
 * Late in each frame this works out how far the level has been climbed and which place its world
 * has in `worlds`, then blends the camera's background from those two values. The place is kept in
 * _world between frames, so a frame that finds no current world reuses the previous one. Scenery
 * is switched before the camera and colour checks, so it works without either.
 */
#include "effects/SkyGradient.h"

#include <algorithm>

#include "flow/GameController.h"
#include "levels/WorldData.h"
#include "levels/WorldDataCollection.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

namespace skystack {

SKY_DEFINE_TYPE(SkyGradient) {
    fields.Field("gameController", &SkyGradient::gameController)
        .Field("worlds", &SkyGradient::worlds)
        .Field("bottomColors", &SkyGradient::bottomColors)
        .Field("topColors", &SkyGradient::topColors)
        .Field("scenery", &SkyGradient::scenery);
}

void SkyGradient::OnLateFrame() {
    float climbed = 0.0f;
    if (const GameController* controller = gameController.Get()) {
        if (controller->HasFinishLine())
            climbed = 1.0f - controller->GetNormalizedDistanceToFinishLine();
        const WorldDataCollection* list = worlds.Get();
        const LevelData* level = controller->LoadedLevelData();
        const WorldData* current =
            list != nullptr && level != nullptr ? list->GetWorldFromLevel(level) : nullptr;
        if (current != nullptr) {
            const auto& all = list->GetWorlds();
            // A world missing from the list would give the list's size here; the clamps on use
            // bring that back to the last entry.
            _world = static_cast<size_t>(std::find(all.begin(), all.end(), current) - all.begin());
        }
    }
    ShowScenery(_world);
    auto* camera = GetComponent<sky::Camera>();
    const size_t pairs = std::min(bottomColors.size(), topColors.size());
    if (camera == nullptr || pairs == 0) return;
    // With three colour pairs, world 5 uses pair 2. The return above keeps `pairs - 1` from
    // wrapping round when there are no pairs.
    const size_t world = std::min(_world, pairs - 1);
    camera->backgroundColor = sky::Color::Lerp(bottomColors[world], topColors[world], climbed);
}

void SkyGradient::ShowScenery(size_t world) {
    if (scenery.empty()) return;
    // Like the colours, worlds past the last entry keep the last one.
    world = std::min(world, scenery.size() - 1);
    for (size_t i = 0; i < scenery.size(); ++i) {
        sky::SceneObject* object = scenery[i].Get();
        if (object != nullptr && object->activeSelf() != (i == world))
            object->SetActive(i == world);
    }
}

}  // namespace skystack
