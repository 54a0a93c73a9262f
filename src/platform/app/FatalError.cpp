#include "platform/app/FatalError.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/Log.h"

namespace sky {

namespace {
bool g_messageBox = false;
}  // namespace

void ShowFatalErrorsInMessageBox(bool show) { g_messageBox = show; }

void FatalError(std::string_view playerMessage, std::string_view detail) {
    Log::Error("APP: " + std::string(detail));
    const std::string message(playerMessage);
    std::fprintf(stderr, "Skystack cannot start: %s\n", message.c_str());
    if (g_messageBox) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Skystack cannot start", message.c_str(),
                                 nullptr);
    }
    SDL_Quit();
    std::exit(1);
}

}  // namespace sky
