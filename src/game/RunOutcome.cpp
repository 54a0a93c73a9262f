/*
 * Formats a run's outcome as one line of text of bounded length.
 */
#include "game/RunOutcome.h"

#include <cstdio>

namespace skystack {

std::string RunOutcome::Line() const {
    // Stays in place for Timeout and for a value outside the enum.
    const char* name = "timeout";
    switch (result) {
        case Result::Timeout:
            break;
        case Result::Won:
            name = "won";
            break;
        case Result::Died:
            name = "died";
            break;
        case Result::ReplayEnded:
            name = "replay-ended";
            break;
        case Result::Error:
            name = "error";
            break;
    }
    // Holds 511 characters and the terminator; snprintf cuts a longer line, so a very long level
    // name costs the fields after it.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "result: %s level: %s time: %.2fs blocks: %d frames: %llu",
                  name, level.c_str(), static_cast<double>(time), blocks,
                  static_cast<unsigned long long>(frames));
    return buffer;
}

}  // namespace skystack
