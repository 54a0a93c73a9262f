#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace sky {
class Engine;
class RenderModule;
class Window;
}  // namespace sky

namespace sky::test {

/// A real GL ES 2 context through SDL's offscreen video driver, for render tests. Make it
/// before the TestWorld it draws (so the world, and the GL objects of its render module,
/// go first), and GTEST_SKIP when Open fails.
class OffscreenGraphics {
  public:
    OffscreenGraphics();
    ~OffscreenGraphics();

    /// Opens a `width` x `height` offscreen window (Screen follows). False with `why` set
    /// when this machine cannot make a GL ES 2 context, or in sanitizer builds, where the
    /// GL driver's own allocations (in unloaded modules, so they cannot be suppressed) fail
    /// the leak check.
    bool Open(int width, int height, std::string& why);
    /// Adds a render module drawing with GL to `engine`; textures and shaders come from
    /// `contentRoot`. Call after Open.
    RenderModule* Install(Engine& engine, const std::filesystem::path& contentRoot);
    /// Reads the frame the module drew last; false before any.
    bool Capture();
    /// A pixel of the captured frame, origin bottom-left; channels 0..255.
    struct Pixel {
        int r = 0, g = 0, b = 0;
    };
    Pixel At(int x, int y) const;
    /// Every pixel of the captured frame, rows from the bottom.
    std::vector<Pixel> Pixels() const;
    /// Pixels in the rectangle whose colour is within `tolerance` of `color` (0..1 channels).
    int CountNear(int x, int y, int width, int height, const Color& color, int tolerance = 8) const;

  private:
    std::unique_ptr<Window> _window;
    RenderModule* _module = nullptr;
    std::vector<uint8_t> _rgba;
    int _width = 0;
    int _height = 0;
};

/// A content folder for a render test below `folder`: shaders/ (with copies of the bundled
/// shaders named, .frag and .vert where there is one) and an empty textures/. Returns it.
std::filesystem::path MakeRenderContent(const std::filesystem::path& folder,
                                        std::initializer_list<const char*> bundledShaders);

}  // namespace sky::test
