// Builds a random level of 20 segments from a warm template cache, again and again with a new
// seed each time, and prints the median, 99th percentile and worst build time. Then rebuilds
// levels of 1,000 and 10,000 segments over themselves and prints the long one's cost per
// segment against the shorter one's (1.0: linear).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Stats.h"
#include "flow/RestartController.h"
#include "game/GameTypes.h"
#include "levels/LevelCreator.h"
#include "platform/app/EngineTypes.h"
#include "platform/content/ContentModule.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kSegments = 20;
constexpr int kBuilds = 300;
constexpr int kShortLevel = 1000;
constexpr int kLongLevel = 10000;

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

/// A fixed set of segments, one per hazard kind plus a plain one and a finish, so the figure
/// does not move when the game's own content changes.
void WriteContent(const fs::path& root) {
    const std::string markers = R"({ "name": "Start", "transform": { "position": [0, 0] } },)"
                                R"({ "name": "End", "transform": { "position": [0, 12] } })";
    const std::pair<const char*, std::string> hazards[] = {
        {"Plain", ""},
        {"Saw",
         R"(,{ "name": "Saw", "components": [{ "type": "MoveLeftToRight", "fields": { "moveDistanceX": 2 } }] })"},
        {"Blade",
         R"(,{ "name": "Blade", "components": [{ "type": "Swing", "fields": { "swingAngle": 40 } }] })"},
        {"Bar",
         R"(,{ "name": "Bar", "components": [{ "type": "Rotate", "fields": { "speed": [0, 0, 90] } }] })"},
        {"Cannon",
         R"(,{ "name": "Cannon", "components": [{ "type": "Cannon", "fields": { "bullet": { "template": "Bench/Ball" } } }] })"},
        {"Finish", ""},
    };
    std::string collection;
    for (const auto& [name, extra] : hazards) {
        Write(root / "Resources/Bench" / (std::string(name) + ".tpl.json"),
              R"({ "name": ")" + std::string(name) +
                  R"(", "components": [{ "type": "LevelSegment" }], "children": [)" + markers +
                  extra + "] }");
        const bool finish = std::string(name) == "Finish";
        Write(root / "data/bench" / (std::string(name) + ".asset.json"),
              R"({ "type": "LevelSegmentData", "fields": { "levelPath": "Assets/Resources/Bench/)" +
                  std::string(name) + R"(.tpl.json", "_type": ")" +
                  (finish ? "FINISH_LINE" : "STANDARD") + R"(" } })");
        collection += (collection.empty() ? "\"bench/" : ",\"bench/") + std::string(name) + "\"";
    }
    Write(
        root / "Resources/Bench/Ball.tpl.json",
        R"({ "name": "Ball", "components": [{ "type": "Rigidbody2D" }, { "type": "BoxCollider2D" }] })");
    Write(root / "data/bench/All.asset.json",
          R"({ "type": "SegmentCollection", "fields": { "_levels": [)" + collection + "] } }");
}

/// Milliseconds to build a level of `segments` over one just as long (the old one goes first).
double RebuildMs(sky::Engine& engine, skystack::LevelCreator& creator,
                 skystack::LevelCreatorSettings level, int segments) {
    level.numberOfSegments = segments - 1;
    creator.SetSettings(level);
    creator.GenerateLevel();
    engine.Frame(1.0f / 60.0f);
    const auto start = Clock::now();
    creator.GenerateLevel();
    const double ms = bench::MillisecondsSince(start);
    engine.Frame(1.0f / 60.0f);
    return ms;
}

}  // namespace

int main() {
    sky::RegisterEngineTypes();
    skystack::RegisterGameTypes();
    const fs::path root =
        fs::temp_directory_path() /
        ("skystack-bench-levels-" + std::to_string(Clock::now().time_since_epoch().count()));
    WriteContent(root / "content");
    sky::Log::SetSink([](sky::Log::Level, std::string_view) {});  // formatting still counts

    std::vector<double> samples;
    double shortRebuildMs = 0.0;
    double longRebuildMs = 0.0;
    {
        sky::Engine engine;
        sky::ContentSettings settings;
        settings.contentRoot = root / "content";
        settings.dataDirectory = root / "data";
        engine.AddModule(std::make_unique<sky::ContentModule>(settings));
        engine.CreateScene("Bench");

        // As in the game scene, where hazards register for retries as they start.
        engine.CreateObject("Restart")->AddComponent<skystack::RestartController>();
        sky::SceneObject* object = engine.CreateObject("LevelCreator");
        object->SetActive(false);
        auto* creator = object->AddComponent<skystack::LevelCreator>();
        creator->levelCacher = engine.CreateObject("Cacher")->AddComponent<skystack::LevelCacher>();
        creator->levelRandomizer =
            engine.CreateObject("Randomizer")->AddComponent<skystack::LevelRandomizer>();
        creator->segments = sky::DataAssets::Find<skystack::SegmentCollection>("bench/All");
        skystack::LevelCreatorSettings level;
        level.numberOfSegments = kSegments - 1;  // plus the finish segment on top
        level.segments = {"bench/Plain", "bench/Saw",    "bench/Blade",
                          "bench/Bar",   "bench/Cannon", "bench/Finish"};
        creator->SetSettings(level);
        object->SetActive(true);  // the first build warms the template cache
        engine.Frame(1.0f / 60.0f);

        for (int i = 0; i < kBuilds; ++i) {
            level.seed = i + 1;
            creator->SetSettings(level);
            const auto start = Clock::now();
            creator->GenerateLevel();
            samples.push_back(bench::MillisecondsSince(start));
            if (creator->GetUsedSegments().size() != static_cast<size_t>(kSegments)) {
                std::fprintf(stderr, "level-build: built %zu segments, expected %d\n",
                             creator->GetUsedSegments().size(), kSegments);
                return 1;
            }
            engine.Frame(1.0f / 60.0f);  // first frames of the new level, and frees the old one
        }
        shortRebuildMs = RebuildMs(engine, *creator, level, kShortLevel);
        longRebuildMs = RebuildMs(engine, *creator, level, kLongLevel);
    }
    sky::Log::SetSink({});
    std::error_code ignored;
    fs::remove_all(root, ignored);

    std::sort(samples.begin(), samples.end());
    const auto at = [&](double q) {
        return samples[std::min(samples.size() - 1, static_cast<size_t>(q * samples.size()))];
    };
    std::printf("level-build segments: %d median_ms: %.3f p99_ms: %.3f max_ms: %.3f builds: %d\n",
                kSegments, at(0.5), at(0.99), samples.back(), kBuilds);
    std::printf("level-build segments: %d rebuild_ms: %.1f per_segment_ratio_to_%d: %.2f\n",
                kLongLevel, longRebuildMs, kShortLevel,
                (longRebuildMs / kLongLevel) / (shortRebuildMs / kShortLevel));
    return 0;
}
