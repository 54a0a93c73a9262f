/*
 * Builds the level report as one string and prints it; the world list comes from the loaded
 * content, and without it an error is logged and status 1 returned.
 */
#include "game/LevelListing.h"

#include <cstdio>

#include "game/ToolSession.h"
#include "levels/LevelData.h"
#include "levels/WorldData.h"
#include "levels/WorldDataCollection.h"
#include "platform/content/DataAssets.h"
#include "platform/core/Log.h"
#include "ui/SecondsText.h"

namespace skystack {

std::string ListLevels(const WorldDataCollection& worlds) {
    std::string out;
    for (const auto& world : worlds.GetWorlds()) {
        if (!world) continue;
        for (const auto& level : world->GetLevels()) {
            if (!level) continue;
            // A fastest time of 0 or below counts as none and prints as a dash.
            const float best = level->FastestTime();
            out += "world: " + world->assetName + " level: " + level->assetName +
                   " completed: " + (level->Completed() ? "yes" : "no") +
                   " best: " + (best > 0.0f ? FormatSeconds(best) : "-") + "\n";
        }
    }
    // A second pass, so that the world totals follow the level lines of the whole list; null
    // worlds are skipped in both.
    for (const auto& world : worlds.GetWorlds()) {
        if (!world) continue;
        char progress[32];
        std::snprintf(progress, sizeof progress, "%.2f", static_cast<double>(world->GetProgress()));
        out += "world: " + world->assetName + " progress: " + progress +
               " total: " + FormatSeconds(world->GetAccTime()) + "\n";
    }
    return out;
}

int PrintLevelList(const GameOptions& options) {
    ToolSession session(options.app.contentRoot, options.app.dataDirectory);
    const auto* worlds = sky::DataAssets::Find<WorldDataCollection>(kWorldsAsset);
    if (worlds == nullptr) {
        sky::Log::Error(std::string("GAME: the content has no world list (data/") + kWorldsAsset +
                        ")");
        return 1;
    }
    // fputs adds no newline, as each line already ends in one, and leaves a percent sign in a name
    // as it is.
    std::fputs(ListLevels(*worlds).c_str(), stdout);
    return 0;
}

}  // namespace skystack
