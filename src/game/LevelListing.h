#pragma once

#include <string>

#include "game/GameOptions.h"

namespace skystack {

class WorldDataCollection;

/// The --list report: one line per level in world and level order, then one per world.
std::string ListLevels(const WorldDataCollection& worlds);
/// Prints ListLevels for the game's worlds; returns the exit status.
int PrintLevelList(const GameOptions& options);

}  // namespace skystack
