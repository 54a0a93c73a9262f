#pragma once

#include <string_view>

struct SDL_Window;

namespace sky {

/// The one way out when the game cannot start (no display, no GL context, broken install):
/// logs "APP: <detail>", tells the player `playerMessage` (in a message box when a window
/// exists, and on stderr) and exits with status 1.
[[noreturn]] void FatalError(std::string_view playerMessage, std::string_view detail);

/// The window a fatal message box is shown over; nullptr when there is none. Set by the
/// application's window.
void SetFatalErrorWindow(SDL_Window* window);

}  // namespace sky
