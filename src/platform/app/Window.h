#pragma once

#include <string>

struct SDL_Window;

namespace sky {

struct AppOptions;

/// The SDL window with its GL ES 2 context (a real window, or one of SDL's offscreen
/// driver). Any failure to make them goes through FatalError.
class Window {
public:
    /// Starts SDL video, opens the window and makes its GL ES 2 context current.
    explicit Window(const AppOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Shows the frame drawn into the default framebuffer.
    void Present();
    /// Between windowed and desktop fullscreen (no effect offscreen).
    void ToggleFullscreen();
    /// Pushes the drawable size, pixel density and dpi to Screen; call when the window changes.
    void UpdateScreen();

private:
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _offscreen = false;
};

}  // namespace sky
