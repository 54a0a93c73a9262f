#pragma once

#include <nlohmann/json.hpp>

#include "game/GameOptions.h"

namespace skystack {

class LevelCreator;

/// The level a creator has just built: each placed segment's entry name, path, type and
/// marker positions, and the finish line's height (null when it has none).
nlohmann::json DescribeBuiltLevel(LevelCreator& creator);
/// --dump-level: builds the level of --level or --random and prints DescribeBuiltLevel.
int PrintLevelDump(const GameOptions& options);

}  // namespace skystack
