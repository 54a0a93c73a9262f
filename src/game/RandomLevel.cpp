/*
 * Copies the stored random-level settings and overwrites the seed alone.
 */
#include "game/RandomLevel.h"

#include "game/GameOptions.h"
#include "levels/LevelData.h"
#include "platform/content/DataAssets.h"

namespace skystack {

LevelCreatorSettings RandomLevelSettings(int seed) {
    const auto* defaults = sky::DataAssets::Find<LevelData>(kRandomLevelAsset);
    // An asset that is found but yields no settings also gives a default record.
    LevelCreatorSettings settings =
        defaults ? defaults->Settings().value_or(LevelCreatorSettings{}) : LevelCreatorSettings{};
    settings.seed = seed;
    return settings;
}

}  // namespace skystack
