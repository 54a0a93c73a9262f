#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/app/AppOptions.h"

namespace skystack {

/// The product's name as players read it, and for its folders (the user data folder).
inline constexpr const char* kAppTitle = "Skystack";
inline constexpr const char* kAppName = "skystack";

/// The engine's options with the product's names.
inline sky::AppOptions GameAppOptions() {
    sky::AppOptions app;
    app.title = kAppTitle;
    app.appName = kAppName;
    return app;
}

/// Everything the command line can ask of a run.
struct GameOptions {
    sky::AppOptions app = GameAppOptions();
    bool mute = false;
    /// A level to start at once, by its data-asset name.
    std::string level;
    /// Start a random level with the default random-level settings and this seed.
    std::optional<int> randomSeed;
    bool autoplay = false;
    /// Which built-in player --autoplay starts.
    enum class Player { Fast, Human };
    Player player = Player::Fast;
    /// Ends the run after this much game time; negative: no limit.
    double maxSeconds = -1.0;
    std::optional<uint64_t> rngSeed;
    /// Frames an unattended run goes on drawing after its result, so that the win or fail
    /// card can be captured.
    int lingerFrames = 0;
    std::filesystem::path record;
    std::filesystem::path replay;
    bool list = false;
    bool dumpLevel = false;
    bool checkContent = false;
    /// --difficulty: how many human-limited runs each level gets, and how many play at once
    /// (0: one per core).
    bool difficulty = false;
    int difficultyRuns = 20;
    int jobs = 0;
    /// The program as started (argv[0]), for tools that start it again.
    std::filesystem::path program;

    bool StartsLevel() const { return !level.empty() || randomSeed.has_value() || autoplay; }
    /// A player's run opens on the title; one that plays a level, or records or replays the
    /// input (so that both see the same scenes), goes straight to the game.
    bool OpensOnTitle() const { return !StartsLevel() && record.empty() && replay.empty(); }
    bool Unattended() const { return app.mode != sky::AppOptions::Mode::Window; }
};

/// The name of the data asset that holds the default random-level settings.
inline constexpr const char* kRandomLevelAsset = "RandomLevel";
/// The data assets that list every world and every segment.
inline constexpr const char* kWorldsAsset = "Worlds";
inline constexpr const char* kSegmentsAsset = "Segments";
/// The scene the game plays in.
inline constexpr const char* kGameScene = "Game";
/// The scene a player's run opens on; it leads to the game scene.
inline constexpr const char* kTitleScene = "Title";

}  // namespace skystack
