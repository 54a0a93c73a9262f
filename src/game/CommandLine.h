#pragma once

#include <string>

#include "game/GameOptions.h"

namespace skystack {

/// What the command line asked for: options to run with, or an exit status to end with at
/// once (0 after --help, 2 for a refused argument).
struct CommandLine {
    GameOptions options;
    /// Set when the process should end without running.
    std::optional<int> exitStatus;
    /// What to print before ending: the help text on stdout, or one short line naming the
    /// refused option and what it accepts on stderr.
    std::string message;
};

/// Reads the arguments (argv[0] is the program). Every number is checked for its whole text
/// and its range, so "nan", "-1" for a count or a seed past 64 bits are refused.
CommandLine ParseCommandLine(int argc, const char* const* argv);

}  // namespace skystack
