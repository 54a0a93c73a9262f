#pragma once

#include <vector>

#include "levels/WorldData.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Ref.h"

namespace skystack {

/// Every world, in the order the world menu lists them.
class WorldDataCollection : public sky::DataAsset {
    SKY_TYPE(WorldDataCollection)
  public:
    /// Worlds in menu order; an entry reads none when its asset did not resolve.
    using Worlds = std::vector<sky::Ref<WorldData>>;

    /// The ordered world list itself.
    const Worlds& GetWorlds() const { return _worlds; }
    /// Its length.
    int GetNumberOfWorlds() const { return static_cast<int>(_worlds.size()); }
    /// The first world, in list order, that holds `level`; nullptr when none does.
    WorldData* GetWorldFromLevel(const LevelData* level) const;

  private:
    Worlds _worlds;
};

}  // namespace skystack
