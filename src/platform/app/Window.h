#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace sky {

struct AppOptions;

/// The SDL window with its GL ES 2 context (a real window, or one of SDL's offscreen
/// driver, chosen by options.mode).
class Window {
  public:
    /// Why a window could not be opened: a sentence for the player and one for the log.
    struct Failure {
        std::string playerMessage;
        std::string detail;
    };

    /// Starts SDL video, opens the window and makes its GL ES 2 context current. Nullptr,
    /// with `failure` filled, when any of it fails.
    static std::unique_ptr<Window> Open(const AppOptions& options, Failure& failure);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Shows the frame drawn into the default framebuffer.
    void Present();
    /// Between windowed and desktop fullscreen (no effect offscreen).
    void ToggleFullscreen();
    /// Pushes the drawable size, pixel density and dpi to Screen; call when the window changes.
    void UpdateScreen();
    /// Asks SDL for the context the renderer needs (GL ES 2, no depth buffer); before the
    /// window is made.
    static void RequestGlEs2Context();
    /// The SDL window, for engine modules that need it (input). Owned by this object.
    SDL_Window* handle() const { return _window; }

  private:
    explicit Window(bool offscreen) : _offscreen(offscreen) {}

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _offscreen = false;
};

}  // namespace sky
