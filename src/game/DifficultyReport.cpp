/*
 * Measures how hard the authored levels are by playing each one in child processes, once per seed,
 * and printing the share of runs won. RunDifficultyReport lists the levels within a ToolSession,
 * builds one command per level and seed, hands them all to RunChildren, and turns the outputs back
 * into PlayedRun values. Levels and seeds are walked twice in the same order, because a run is
 * matched to its output by index alone. Failed set-up returns 1 at once, while a run without a
 * result sets the status and lets the report go on.
 */
#include "game/DifficultyReport.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <thread>

#include "game/ChildRuns.h"
#include "game/ToolSession.h"
#include "levels/LevelData.h"
#include "levels/WorldData.h"
#include "levels/WorldDataCollection.h"
#include "platform/content/DataAssets.h"
#include "platform/core/Log.h"

namespace skystack {

namespace {

// No authored level takes a person anywhere near this long; a run still going then is lost.
constexpr const char* kRunSecondsCap = "300";

// Works on its own copy, so sorting leaves the caller's list as it was. An even count gives the
// mean of the two middle values: 9, 4, 6 and 5 sort to 4, 5, 6, 9 and give 5.5.
std::optional<float> Median(std::vector<float> values) {
    if (values.empty()) return std::nullopt;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : 0.5f * (values[middle - 1] + values[middle]);
}

std::string Seconds(std::optional<float> seconds) {
    if (!seconds) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.1fs", static_cast<double>(*seconds));
    return text;
}

std::string Share(float share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(share));
    return text;
}

/// The program to start the runs with: this very file where the system tells it.
std::filesystem::path ThisProgram(const GameOptions& options) {
    std::error_code error;
    // The error_code overload reports failure instead of throwing, so a system without /proc falls
    // back to the path the program was started with.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? options.program : self;
}

struct Level {
    std::string world;
    std::string name;
};

std::vector<Level> AuthoredLevels(const WorldDataCollection& worlds) {
    std::vector<Level> levels;
    for (const auto& world : worlds.GetWorlds()) {
        if (!world) continue;
        for (const auto& level : world->GetLevels()) {
            // Levels of one world are added one after another; the grouping by world in
            // RunDifficultyReport relies on that.
            if (level) levels.push_back({world->assetName, level->assetName});
        }
    }
    return levels;
}

}  // namespace

std::optional<PlayedRun> PlayedRun::FromOutput(const std::string& output) {
    std::istringstream lines(output);
    std::optional<PlayedRun> run;
    for (std::string line; std::getline(lines, line);) {
        char end[32] = {};
        float seconds = 0.0f;
        // %31s leaves room for the terminator in the 32 bytes. The level name is skipped by %*s
        // and not counted, so 2 means that both the ending and the time were read: "result: won
        // level: Meadow_1 time: 9.8s" gives "won" and 9.8.
        if (std::sscanf(line.c_str(), "result: %31s level: %*s time: %fs", end, &seconds) != 2)
            continue;
        const std::string kind = end;
        // Each match replaces the one before, so the last result line counts. A word other than
        // "won" or "died" becomes Other and keeps its time.
        run = PlayedRun{kind == "won"    ? End::Won
                        : kind == "died" ? End::Died
                                         : End::Other,
                        seconds};
    }
    return run;
}

float WonShare(const std::vector<PlayedRun>& runs) {
    // Without this an empty list would divide zero by zero.
    if (runs.empty()) return 0.0f;
    const auto won = std::count_if(runs.begin(), runs.end(), [](const PlayedRun& run) {
        return run.end == PlayedRun::End::Won;
    });
    return static_cast<float>(won) / static_cast<float>(runs.size());
}

std::string LevelDifficultyLine(const std::string& level, const std::vector<PlayedRun>& runs) {
    std::vector<float> wins;
    std::vector<float> deaths;
    // A run that ended as Other enters neither median but still counts in the share: one win, one
    // death and one Other give 0.33.
    for (const PlayedRun& run : runs) {
        if (run.end == PlayedRun::End::Won) wins.push_back(run.seconds);
        if (run.end == PlayedRun::End::Died) deaths.push_back(run.seconds);
    }
    return "difficulty level: " + level + " won: " + Share(WonShare(runs)) +
           " median_time: " + Seconds(Median(wins)) + " median_death: " + Seconds(Median(deaths));
}

std::string WorldDifficultyLine(const std::string& world, float won) {
    return "difficulty world: " + world + " won: " + Share(won);
}

int RunDifficultyReport(const GameOptions& options) {
    std::vector<Level> levels;
    {
        ToolSession session(options.app.contentRoot, options.app.dataDirectory);
        const auto* worlds = sky::DataAssets::Find<WorldDataCollection>(kWorldsAsset);
        if (worlds == nullptr) {
            sky::Log::Error(std::string("GAME: the content has no world list (data/") +
                            kWorldsAsset + ")");
            return 1;
        }
        // Copies the names out as strings, since they are needed long after the session's scope
        // has ended.
        levels = AuthoredLevels(*worlds);
    }
    // Each run keeps its progress apart, so that no run sees another's completions.
    std::string rootPattern =
        (std::filesystem::temp_directory_path() / "skystack-difficulty-XXXXXX").string();
    // mkdtemp writes the folder's real name over the X's in rootPattern, so the string may only be
    // used as a path after this call.
    if (mkdtemp(rootPattern.data()) == nullptr) {
        sky::Log::Error("GAME: no temporary folder for the difficulty runs");
        return 1;
    }
    const std::filesystem::path root = rootPattern;
    const std::string program = ThisProgram(options).string();
    // Made absolute so that the path does not depend on the folder a child runs in.
    const std::string content = std::filesystem::absolute(options.app.contentRoot).string();
    const int runs = options.difficultyRuns;
    std::vector<std::vector<std::string>> commands;
    for (size_t l = 0; l < levels.size(); ++l) {
        for (int seed = 1; seed <= runs; ++seed) {
            // The folder is named after the index its command is about to get. With 20 runs per
            // level, seed 3 of the second level gets folder 22.
            const std::filesystem::path data = root / std::to_string(commands.size());
            std::filesystem::create_directories(data);
            commands.push_back({program, "--headless", "--autoplay", "human", "--level",
                                levels[l].name, "--rng-seed", std::to_string(seed), "--max-seconds",
                                kRunSecondsCap, "--data-dir", data.string(), "--content", content});
        }
    }
    const int jobs =
        options.jobs > 0 ? options.jobs : static_cast<int>(std::thread::hardware_concurrency());
    const std::vector<std::optional<std::string>> outputs = RunChildren(commands, jobs);
    std::error_code ignored;
    // A folder that cannot be deleted neither throws nor changes the exit status; the outputs are
    // already in memory by now.
    std::filesystem::remove_all(root, ignored);

    int status = 0;
    std::vector<std::pair<std::string, std::vector<float>>> worldShares;
    for (size_t l = 0; l < levels.size(); ++l) {
        std::vector<PlayedRun> played;
        for (int seed = 1; seed <= runs; ++seed) {
            // The inverse of the order in which the commands were built, with seeds counted from
            // 1: level index 1, 20 runs and seed 3 give 1 * 20 + 3 - 1 = 22.
            const auto& output = outputs[l * static_cast<size_t>(runs) + seed - 1];
            const std::optional<PlayedRun> run =
                output ? PlayedRun::FromOutput(*output) : std::nullopt;
            if (!run) {
                // Counted as not won, so that every level's share is over the same runs.
                sky::Log::Error("GAME: the run of " + levels[l].name + " with --rng-seed " +
                                std::to_string(seed) + " ended without a result");
                status = 1;
            }
            played.push_back(run.value_or(PlayedRun{}));
        }
        std::printf("%s\n", LevelDifficultyLine(levels[l].name, played).c_str());
        // Only the last entry is compared, which is enough because a world's levels are adjacent
        // in the list.
        if (worldShares.empty() || worldShares.back().first != levels[l].world)
            worldShares.push_back({levels[l].world, {}});
        worldShares.back().second.push_back(WonShare(played));
    }
    for (const auto& [world, shares] : worldShares) {
        float sum = 0.0f;
        for (float share : shares) sum += share;
        // The size is at least 1 here, because an entry is only created just before its first
        // share is added.
        std::printf("%s\n",
                    WorldDifficultyLine(world, sum / static_cast<float>(shares.size())).c_str());
    }
    std::fflush(stdout);
    return status;
}

}  // namespace skystack
