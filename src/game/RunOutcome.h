#pragma once

#include <cstdint>
#include <string>

namespace skystack {

/// How a run ended, for the result line of unattended runs.
struct RunOutcome {
    enum class Result { Timeout, Won, Died };

    Result result = Result::Timeout;
    std::string level = "-";
    float time = 0.0f;
    int blocks = 0;
    uint64_t frames = 0;

    /// "result: won level: Meadow_1 time: 12.34s blocks: 31 frames: 780"
    std::string Line() const;
};

}  // namespace skystack
