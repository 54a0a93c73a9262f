#pragma once

#include <vector>

#include "levels/SeededRandomInstance.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace skystack {

class GameController;
class LevelData;

/// Scatters decoration from its own height up to the finish line: random templates at random
/// x in [-5, 5) and random gaps of 4 to 14 units, rebuilt on every level load. Uses its own
/// clock-seeded sequence, so it differs between loads and runs.
class GeneratedEnvironment : public sky::Component {
    SKY_TYPE(GeneratedEnvironment)
  public:
    /// The decoration templates to choose from; authored.
    std::vector<sky::Ref<sky::SceneObject>> _gfxs;
    /// Source of the level-loaded event and of the distance to cover; authored.
    sky::Ref<GameController> _gameController;

    /// The decoration clones of the last generation, owned by this component.
    const std::vector<sky::Ref<sky::SceneObject>>& spawned() const { return _spawned; }

  protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

  private:
    void OnLevelLoaded(LevelData* level);
    void Generate();
    void DestroyCurrentlySpawned();
    sky::SceneObject* GetRandomGfx();

    SeededRandomInstance _random;
    std::vector<sky::Ref<sky::SceneObject>> _spawned;
};

}  // namespace skystack
