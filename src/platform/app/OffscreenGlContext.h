#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace sky {

/// A GL ES 2 context of its own on SDL's offscreen video driver, for GL work outside a game
/// run (compiling content shaders): no window is shown and the Screen is left alone. Main
/// thread only, and not while a game window is open.
class OffscreenGlContext {
  public:
    /// The context, current; nullptr with `why` set when none can be made here.
    static std::unique_ptr<OffscreenGlContext> Open(std::string& why);
    ~OffscreenGlContext();
    OffscreenGlContext(const OffscreenGlContext&) = delete;
    OffscreenGlContext& operator=(const OffscreenGlContext&) = delete;

  private:
    OffscreenGlContext() = default;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _videoStarted = false;
};

}  // namespace sky
