#pragma once

#include <string_view>

namespace sky {

/// The one way out when the game cannot start (no display, no GL context, broken install):
/// logs "APP: <detail>", tells the player "<title> cannot start: <playerMessage>" (on stderr,
/// and in a message box when the game runs in a window) and exits with status 1.
[[noreturn]] void FatalError(std::string_view playerMessage, std::string_view detail);

/// The product's title for FatalError's words, and whether it also shows a message box; the
/// application sets both as it starts.
void ConfigureFatalErrors(std::string_view title, bool messageBox);

}  // namespace sky
