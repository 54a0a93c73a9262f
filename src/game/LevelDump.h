#pragma once

#include <nlohmann/json.hpp>

#include "game/GameOptions.h"
#include "levels/LevelCreatorSettings.h"

namespace skystack {

class LevelCreator;
class LevelData;

/// A level creator on a new object of the active scene that builds `level` (or, when it is
/// null, a random level from `settings`) from the game's segment collection.
LevelCreator& BuildLevel(LevelData* level, const LevelCreatorSettings& settings);

/// The level a creator has just built: each placed segment's entry name, path, type and
/// marker positions, and the finish line's height (null when it has none).
nlohmann::json DescribeBuiltLevel(LevelCreator& creator);
/// --dump-level: builds the level of --level or --random and prints DescribeBuiltLevel.
int PrintLevelDump(const GameOptions& options);

}  // namespace skystack
