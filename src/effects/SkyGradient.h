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
/// `worlds`); random levels keep the pair of the last world played.
class SkyGradient : public sky::Component {
    SKY_TYPE(SkyGradient)
public:
    sky::Ref<GameController> gameController;
    sky::Ref<WorldDataCollection> worlds;
    std::vector<sky::Color> bottomColors;
    std::vector<sky::Color> topColors;

protected:
    void OnLateFrame() override;

private:
    size_t _world = 0;
};

}  // namespace skystack
