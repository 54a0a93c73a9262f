#pragma once

#include <cstdint>
#include <string>

namespace skystack {

/// How a run ended, for the result line of unattended runs.
struct RunOutcome {
    /// Error: the run could not do what was asked (no such level, no game scene...);
    /// ReplayEnded: the replayed recording ran out before the level ended.
    enum class Result { Timeout, Won, Died, ReplayEnded, Error };

    Result result = Result::Timeout;
    std::string level = "-";
    float time = 0.0f;
    int blocks = 0;
    uint64_t frames = 0;

    /// "result: won level: Meadow_1 time: 12.34s blocks: 31 frames: 780"
    std::string Line() const;
    /// The process exit status: 1 when the run could not do what was asked, else 0.
    int ExitStatus() const { return result == Result::Error ? 1 : 0; }
};

}  // namespace skystack
