#pragma once

#include <string_view>

namespace sky {

/// The one way out when the game cannot start (no display, no GL context, broken install):
/// logs "APP: <detail>", tells the player `playerMessage` (on stderr, and in a message box
/// when the game runs in a window) and exits with status 1.
[[noreturn]] void FatalError(std::string_view playerMessage, std::string_view detail);

/// Whether FatalError also shows a message box; the application turns it on in window mode.
void ShowFatalErrorsInMessageBox(bool show);

}  // namespace sky
