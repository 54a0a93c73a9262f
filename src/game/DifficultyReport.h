#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/GameOptions.h"

namespace skystack {

/// How one played run ended, read from its result line.
struct PlayedRun {
    enum class End { Won, Died, Other };
    End end = End::Other;
    /// The level's clock at the result, seconds.
    float seconds = 0.0f;

    /// Reads the last "result: ..." line of a run's output; none when there is none.
    static std::optional<PlayedRun> FromOutput(const std::string& output);
};

/// The share of `runs` won; 0 for none.
float WonShare(const std::vector<PlayedRun>& runs);
/// "difficulty level: Meadow_1 won: 0.93 median_time: 9.8s median_death: 4.1s": the share of
/// `runs` won and the median times of the won and of the lost ones ("-" when there are none).
std::string LevelDifficultyLine(const std::string& level, const std::vector<PlayedRun>& runs);
/// "difficulty world: Meadow won: 0.71": `won` is the mean of its levels' shares.
std::string WorldDifficultyLine(const std::string& world, float won);

/// --difficulty: plays every authored level options.difficultyRuns times with the
/// human-limited player (seeds 1 to N), headless, in child processes of this program, at most
/// options.jobs at a time, and prints a line per level, then one per world. Returns the exit
/// status: 1 when a run could not be played.
int RunDifficultyReport(const GameOptions& options);

}  // namespace skystack
