#pragma once

#include "game/GameOptions.h"

namespace skystack {

/// Runs the game as the options ask (window, offscreen or headless; a level or the menus;
/// a person, a replay or the built-in player) and returns the process exit status.
/// Unattended runs end with the result line on stdout.
int RunGame(const GameOptions& options);

}  // namespace skystack
