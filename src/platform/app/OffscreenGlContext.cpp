/*
 * Opens a tiny hidden window on SDL's offscreen driver to get a GL ES 2 context without a display.
 * Open records each step in the object as it succeeds, so the destructor can undo a partial start
 * as well as a full one.
 */
#include "platform/app/OffscreenGlContext.h"

#include <SDL.h>

#include "platform/app/Window.h"

namespace sky {

std::unique_ptr<OffscreenGlContext> OffscreenGlContext::Open(std::string& why) {
    // The hint is put back afterwards so that a later game window picks its driver as usual.
    const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // Copied because SDL may free the hint's own string when the hint is changed below.
    const std::string previous = hint != nullptr ? hint : "";
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    std::unique_ptr<OffscreenGlContext> gl(new OffscreenGlContext());
    gl->_videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (hint != nullptr) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, previous.c_str());
    } else {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    if (!gl->_videoStarted) {
        why = std::string("SDL video did not start: ") + SDL_GetError();
        return nullptr;
    }
    Window::RequestGlEs2Context();
    gl->_window = SDL_CreateWindow("shaders", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    gl->_context = gl->_window != nullptr ? SDL_GL_CreateContext(gl->_window) : nullptr;
    // Covers a failed window too, since the context is then null. The error text is read before gl
    // is destroyed on return.
    if (gl->_context == nullptr) {
        why = std::string("no GL ES 2 context: ") + SDL_GetError();
        return nullptr;
    }
    return gl;
}

OffscreenGlContext::~OffscreenGlContext() {
    if (_context != nullptr) SDL_GL_DeleteContext(_context);
    if (_window != nullptr) SDL_DestroyWindow(_window);
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace sky
