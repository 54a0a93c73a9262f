/*
 * Gives render tests a real GL window and lets them examine what was drawn. Open makes the window,
 * Install hands a GL device that presents to it to the engine, and Capture copies the last frame
 * into a buffer. At, Pixels and CountNear read only that buffer, so they keep showing the old
 * frame until Capture is called again.
 */
#include "support/OffscreenGraphics.h"

#include <cstdlib>

#include "platform/app/AppOptions.h"
#include "platform/app/Window.h"
#include "platform/core/Engine.h"
#include "platform/render/GlDevice.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Screen.h"

namespace sky::test {

// Constructor and destructor are defined here because the header only declares Window, and
// unique_ptr needs the complete type to delete it.
OffscreenGraphics::OffscreenGraphics() = default;

OffscreenGraphics::~OffscreenGraphics() { Screen::Reset(); }

bool OffscreenGraphics::Open(int width, int height, std::string& why) {
#if defined(__SANITIZE_ADDRESS__)
    why = "GL drivers leak under AddressSanitizer";
    (void)width;
    (void)height;
    return false;
#endif
    AppOptions options;
    options.mode = AppOptions::Mode::Offscreen;
    options.width = width;
    options.height = height;
    Window::Failure failure;
    _window = Window::Open(options, failure);
    if (!_window) {
        why = failure.detail;
        return false;
    }
    return true;
}

RenderModule* OffscreenGraphics::Install(Engine& engine, const std::filesystem::path& contentRoot) {
    Window* window = _window.get();
    window->UpdateScreen();  // the screen is the engine's, which the window predates
    // The callback keeps a raw window pointer, so the device, owned by the engine's module, must
    // not present after this object is gone.
    auto device = std::make_unique<GlDevice>([window] { window->Present(); });
    std::string error;
    if (!device->Initialise(error)) return nullptr;
    device->SetKeepFrames(true);
    _module = engine.AddModule(std::make_unique<RenderModule>(std::move(device), contentRoot));
    return _module;
}

bool OffscreenGraphics::Capture() {
    return _module != nullptr && _module->ReadLastFrame(_rgba, _width, _height);
}

OffscreenGraphics::Pixel OffscreenGraphics::At(int x, int y) const {
    // Before the first capture both sizes are 0, so every point counts as outside and gives -1 in
    // each channel.
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {-1, -1, -1};
    // The buffer holds the top row first, four bytes a pixel, so y is flipped. In a 4 x 3 frame,
    // At(1, 0) is pixel (3 - 1 - 0) * 4 + 1 = 9, which starts at byte 36.
    const size_t i = (static_cast<size_t>(_height - 1 - y) * static_cast<size_t>(_width) +
                      static_cast<size_t>(x)) *
                     4;
    return {_rgba[i], _rgba[i + 1], _rgba[i + 2]};
}

std::vector<OffscreenGraphics::Pixel> OffscreenGraphics::Pixels() const {
    std::vector<Pixel> pixels;
    pixels.reserve(static_cast<size_t>(_width) * static_cast<size_t>(_height));
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) pixels.push_back(At(x, y));
    }
    return pixels;
}

int OffscreenGraphics::CountNear(int x, int y, int width, int height, const Color& color,
                                 int tolerance) const {
    // Adding 0.5 before the cast rounds to the nearest step: 0.5 becomes 128, not 127.
    const auto channel = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    int count = 0;
    for (int py = y; py < y + height; ++py) {
        for (int px = x; px < x + width; ++px) {
            const Pixel p = At(px, py);
            if (std::abs(p.r - channel(color.r)) <= tolerance &&
                std::abs(p.g - channel(color.g)) <= tolerance &&
                std::abs(p.b - channel(color.b)) <= tolerance) {
                ++count;
            }
        }
    }
    return count;
}

std::filesystem::path MakeRenderContent(const std::filesystem::path& folder,
                                        std::initializer_list<const char*> bundledShaders) {
    const std::filesystem::path content = folder / "content";
    std::filesystem::create_directories(content / "shaders");
    std::filesystem::create_directories(content / "textures");
    for (const char* name : bundledShaders) {
        for (const char* extension : {".frag", ".vert"}) {
            const auto bundled = std::filesystem::path(SKYSTACK_CONTENT_DIR) / "shaders" /
                                 (name + std::string(extension));
            // A shader may have just one of the two stages, so a missing file is skipped.
            // copy_file throws when the target exists, so the folder should not already hold these
            // shaders.
            if (std::filesystem::exists(bundled))
                std::filesystem::copy_file(bundled, content / "shaders" / bundled.filename());
        }
    }
    return content;
}

}  // namespace sky::test
