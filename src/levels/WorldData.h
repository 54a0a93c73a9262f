#pragma once

#include <vector>

#include "levels/LevelData.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Ref.h"

namespace skystack {

/// A world: its levels in play order. Progress and total time are read from the
/// preferences on every call, so a level completed a moment ago counts at once.
class WorldData : public sky::DataAsset {
    SKY_TYPE(WorldData)
  public:
    /// Levels in play order; an entry reads none when its asset did not resolve.
    using Levels = std::vector<sky::Ref<LevelData>>;

    /// The ordered level list itself.
    const Levels& GetLevels() const { return _levels; }
    /// Its length.
    int GetNumberOfLevels() const { return static_cast<int>(_levels.size()); }
    /// Completed levels times (1 / number of levels), 0 to 1; 0 for a world without levels.
    float GetProgress() const;
    /// The level after `level`; nullptr after the last one or when the world lacks it.
    LevelData* GetLevelAfter(const LevelData* level) const;
    /// Whether the list holds this very level object.
    bool ContainsLevel(const LevelData* level) const;
    /// The sum of the levels' fastest times (levels without one add 0), seconds.
    float GetAccTime() const;

  private:
    Levels _levels;
};

}  // namespace skystack
