/*
 * Builds one level and prints what was placed in it as JSON. PrintLevelDump picks a named level or
 * a seed, BuildLevel sets up a creator whose activation does the building, and DescribeBuiltLevel
 * then reads the segments and the finish line back from that creator. The order matters: the
 * description is of whatever the creator holds when it is called.
 */
#include "game/LevelDump.h"

#include <cstdio>

#include "flow/FinishLine.h"
#include "game/RandomLevel.h"
#include "game/ToolSession.h"
#include "levels/LevelCacher.h"
#include "levels/LevelCreator.h"
#include "levels/LevelData.h"
#include "levels/LevelRandomizer.h"
#include "levels/LevelSegment.h"
#include "levels/LevelSegmentData.h"
#include "levels/SegmentCollection.h"
#include "platform/content/DataAssets.h"
#include "platform/core/Log.h"

namespace skystack {

namespace {

nlohmann::json Point(const sky::Vector3& p) { return {p.x, p.y}; }

const char* TypeName(LevelSegmentData::Types type) {
    switch (type) {
        case LevelSegmentData::Types::STANDARD:
            return "STANDARD";
        case LevelSegmentData::Types::FINISH_LINE:
            return "FINISH_LINE";
        case LevelSegmentData::Types::REWARD:
            return "REWARD";
    }
    return "?";
}
}  // namespace

nlohmann::json DescribeBuiltLevel(LevelCreator& creator) {
    nlohmann::json segments = nlohmann::json::array();
    const auto clones = creator.sceneObject().GetComponentsInChildren<LevelSegment>(true);
    const auto& used = creator.GetUsedSegments();
    // Entry and clone are paired by index, so both lists must be in the same order; the shorter
    // one ends the loop.
    for (size_t i = 0; i < used.size() && i < clones.size(); ++i) {
        const LevelSegmentData* entry = used[i].Get();
        // Skips the clone at this index too, which keeps the later pairs aligned.
        if (entry == nullptr) continue;
        segments.push_back({{"entry", entry->assetName},
                            {"path", entry->levelPath},
                            {"type", TypeName(entry->GetType())},
                            {"start", Point(clones[i]->getStartPos())},
                            {"end", Point(clones[i]->getEndPos())}});
    }
    nlohmann::json finish = nullptr;
    if (const FinishLine* line = creator.sceneObject().GetComponentInChildren<FinishLine>(true)) {
        finish = line->transform().position().y;
    }
    return {{"segments", segments}, {"finishLineHeight", finish}};
}

LevelCreator& BuildLevel(LevelData* level, const LevelCreatorSettings& settings) {
    // Built inactive so that the creator's first build (in its creation hook) is the one asked for.
    sky::SceneObject* holder = sky::Engine::Current().CreateObject("LevelCreator");
    holder->SetActive(false);
    auto* creator = holder->AddComponent<LevelCreator>();
    creator->levelCacher = holder->AddComponent<LevelCacher>();
    creator->levelRandomizer = holder->AddComponent<LevelRandomizer>();
    creator->segments = sky::DataAssets::Find<SegmentCollection>(kSegmentsAsset);
    creator->levelData = level;
    // The settings matter only for a random level, and have to be in place before the activation
    // below builds it.
    if (level == nullptr) creator->SetSettings(settings);
    holder->SetActive(true);
    return *creator;
}

int PrintLevelDump(const GameOptions& options) {
    ToolSession session(options.app.contentRoot, options.app.dataDirectory);
    LevelData* level = nullptr;
    // A seed takes precedence: when one is given, the level name is not looked at.
    if (!options.randomSeed.has_value()) {
        if (options.level.empty()) {
            sky::Log::Error("GAME: --dump-level needs --level NAME or --random SEED");
            return 1;
        }
        level = sky::DataAssets::Find<LevelData>(options.level);
        if (level == nullptr) {
            sky::Log::Error("GAME: there is no level named " + options.level + " (see --list)");
            return 1;
        }
    }
    // The fallback seed 0 arises only with a named level, where BuildLevel ignores the settings.
    LevelCreator& creator = BuildLevel(level, RandomLevelSettings(options.randomSeed.value_or(0)));
    nlohmann::json dump = DescribeBuiltLevel(creator);
    // A null level here means that a seed was given, so the dereference is valid; seed 7 is named
    // random-7.
    dump["level"] =
        level != nullptr ? level->assetName : "random-" + std::to_string(*options.randomSeed);
    std::printf("%s\n", dump.dump(2).c_str());
    return 0;
}

}  // namespace skystack
