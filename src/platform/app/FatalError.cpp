/*
 * Keeps the title and message-box choice from start-up, then uses them to report a failed start
 * and end the process.
 */
#include "platform/app/FatalError.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/Log.h"

namespace sky {

namespace {
// Set once at start-up, read only on the way out of the process.
std::string g_title;
bool g_messageBox = false;
}  // namespace

void ConfigureFatalErrors(std::string_view title, bool messageBox) {
    g_title = title;
    g_messageBox = messageBox;
}

void FatalError(std::string_view playerMessage, std::string_view detail) {
    Log::Error("APP: " + std::string(detail));
    const std::string message(playerMessage);
    // Before a title is configured, this reads "The game cannot start".
    const std::string heading = (g_title.empty() ? "The game" : g_title) + " cannot start";
    std::fprintf(stderr, "%s: %s\n", heading.c_str(), message.c_str());
    if (g_messageBox) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, heading.c_str(), message.c_str(), nullptr);
    }
    SDL_Quit();
    // Does not unwind the stack, so destructors of the callers' local objects do not run.
    std::exit(1);
}

}  // namespace sky
