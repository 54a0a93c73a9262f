#pragma once

#include <optional>
#include <string>
#include <vector>

namespace skystack {

/// Runs each command (a program and its arguments, passed as they are: no shell reads them)
/// as a child process, at most `parallel` at a time, and returns what each wrote to its
/// standard output, in the order given; none for one that could not start or did not exit
/// by itself with status 0. Children write their standard error to /dev/null.
std::vector<std::optional<std::string>> RunChildren(
    const std::vector<std::vector<std::string>>& commands, int parallel);

}  // namespace skystack
