#pragma once

#include "game/GameOptions.h"

namespace sky {
class SceneObject;
class ScriptedInput;
}  // namespace sky

namespace skystack {

/// Adds the built-in player that `options` ask for to `object`, playing through `script`
/// (which must outlive it); the human-limited one draws from its own stream seeded from
/// --rng-seed, or from the system when there is none.
void AddBuiltInPlayer(sky::SceneObject& object, const GameOptions& options,
                      sky::ScriptedInput& script);

/// Runs the game as the options ask (window, offscreen or headless; a level or the menus;
/// a person, a replay or the built-in player) and returns the process exit status.
/// Unattended runs end with the result line on stdout.
int RunGame(const GameOptions& options);

}  // namespace skystack
