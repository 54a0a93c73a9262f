#pragma once

#include "levels/LevelCreatorSettings.h"

namespace skystack {

/// The default random-level settings (the RandomLevel data asset; a default record when it is
/// missing) with `seed`: what --random SEED plays.
LevelCreatorSettings RandomLevelSettings(int seed);

}  // namespace skystack
