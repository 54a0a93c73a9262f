/*
 * Opens an SDL window, visible or on SDL's offscreen driver, with a GL ES 2 context, and keeps
 * Screen told of its size. Opening goes in a fixed order: video driver hint, SDL video, GL
 * attributes, window, context, swap interval, then the first report to Screen. A failing step
 * fills the caller's failure and returns nullptr, and the destructor takes down whatever had been
 * made by then.
 */
#include "platform/app/Window.h"

#include <SDL.h>

#include "platform/app/AppOptions.h"
#include "platform/core/Log.h"
#include "platform/render/Screen.h"

namespace sky {

std::unique_ptr<Window> Window::Open(const AppOptions& options, Failure& failure) {
    const bool offscreen = options.mode == AppOptions::Mode::Offscreen;
    // SDL reads this hint while video starts, so it has to be set before SDL_InitSubSystem; later
    // it would not change the driver.
    if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        failure = {"No display could be opened. Run the game inside a desktop session.",
                   std::string("SDL video did not start: ") + SDL_GetError()};
        return nullptr;
    }
    // Made only once SDL video is up, because the destructor always quits those subsystems. From
    // here each early return releases what exists so far through this pointer.
    std::unique_ptr<Window> window(new Window(offscreen));
    // SDL takes the GL attributes into account when the window is created, so they must be set
    // before SDL_CreateWindow.
    RequestGlEs2Context();

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (!offscreen) flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen && !offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window->_window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, flags);
    if (window->_window == nullptr) {
        // The SDL error is copied into the failure before the return destroys the window object,
        // whose SDL calls could replace it.
        failure = {"The game window could not be opened.",
                   std::string("cannot create the window: ") + SDL_GetError()};
        return nullptr;
    }
    window->_context = SDL_GL_CreateContext(window->_window);
    if (window->_context == nullptr) {
        failure = {
            "Your graphics driver does not offer OpenGL ES 2.0, which the game needs. "
            "Updating the graphics driver may help.",
            std::string("cannot create a GL ES 2 context: ") + SDL_GetError()};
        return nullptr;
    }
    if (offscreen) {
        // Swaps do not wait for a display refresh here, so offscreen frames run as fast as they
        // are made.
        SDL_GL_SetSwapInterval(0);
    } else if (options.vsync && SDL_GL_SetSwapInterval(1) != 0) {
        Log::Warning(std::string("APP: vsync is not available: ") + SDL_GetError());
    }
    window->UpdateScreen();
    return window;
}

void Window::RequestGlEs2Context() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
#ifdef __EMSCRIPTEN__
    // WebGL refuses to copy an RGB canvas into the RGBA texture that full-screen passes read.
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
#endif
}

Window::~Window() {
    // The context goes before the window it was made for, and both before the video subsystem. The
    // null checks cover an Open that stopped halfway.
    if (_context != nullptr) SDL_GL_DeleteContext(_context);
    if (_window != nullptr) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::Present() { SDL_GL_SwapWindow(_window); }

void Window::ToggleFullscreen() {
    if (_offscreen) return;
    // The desktop fullscreen flag contains SDL's plain fullscreen bit, so testing for non-zero
    // counts either kind as fullscreen.
    const bool fullscreen = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(_window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::Warning(std::string("APP: cannot change fullscreen: ") + SDL_GetError());
    }
}

void Window::UpdateScreen() {
    int drawableW = 0, drawableH = 0, pointsW = 0, pointsH = 0;
    SDL_GL_GetDrawableSize(_window, &drawableW, &drawableH);
    SDL_GetWindowSize(_window, &pointsW, &pointsH);
    if (drawableW <= 0 || drawableH <= 0) return;  // minimised: keep the last size
    Screen::SetSize(drawableW, drawableH);
    // Above 1 on high-density displays: a drawable 2880 wide in a window of 1440 points gives 2.0.
    // A width of 0 points falls back to 1 instead of dividing by zero.
    const float pixelsPerPoint =
        pointsW > 0 ? static_cast<float>(drawableW) / static_cast<float>(pointsW) : 1.0f;
    Screen::SetPixelsPerPoint(pixelsPerPoint);
    float dpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(_window);
    // Screen gets 0 as the dpi when there is no real display or SDL cannot tell its density.
    if (_offscreen || display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0)
        dpi = 0.0f;
    Screen::SetDpi(dpi);
}

}  // namespace sky
