#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace skystack {

class GameController;
class WorldDataCollection;

/// Tints its camera's background from a world's bottom colour to its top colour as the
/// character climbs towards the finish line. Each world has its own pair (by its place in
/// `worlds`); random levels keep the pair of the last world played. The same place picks the
/// world's far scenery: that one is shown, the others hidden.
class SkyGradient : public sky::Component {
    SKY_TYPE(SkyGradient)
  public:
    sky::Ref<GameController> gameController;
    sky::Ref<WorldDataCollection> worlds;
    std::vector<sky::Color> bottomColors;
    std::vector<sky::Color> topColors;
    /// Scenery objects by world place (worlds past the last keep the last); entries may be none.
    std::vector<sky::Ref<sky::SceneObject>> scenery;

  protected:
    void OnLateFrame() override;

  private:
    /// Shows the scenery of `world` and hides the others.
    void ShowScenery(size_t world);

    size_t _world = 0;
};

}  // namespace skystack
