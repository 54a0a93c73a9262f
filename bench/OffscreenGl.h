// The render benchmarks' GL: an offscreen window and a GL ES 2 device that presents to it.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/AppOptions.h"
#include "platform/app/Window.h"
#include "platform/render/GlDevice.h"

namespace bench {

struct OffscreenGl {
    std::unique_ptr<sky::Window> window;
    std::unique_ptr<sky::GlDevice> device;
};

/// Opens a `width` x `height` offscreen window and a device drawing into it; on failure prints
/// why, as `program`, and returns nothing. The window must outlive the engine that takes the
/// device, and that engine must call window->UpdateScreen() once it exists: the screen is the
/// engine's, which the window predates.
inline std::optional<OffscreenGl> OpenOffscreenGl(const char* program, int width, int height) {
    sky::AppOptions options;
    options.mode = sky::AppOptions::Mode::Offscreen;
    options.width = width;
    options.height = height;
    sky::Window::Failure failure;
    OffscreenGl gl;
    gl.window = sky::Window::Open(options, failure);
    if (!gl.window) {
        std::fprintf(stderr, "%s: no GL ES 2 context: %s\n", program, failure.detail.c_str());
        return std::nullopt;
    }
    sky::Window* shown = gl.window.get();
    gl.device = std::make_unique<sky::GlDevice>([shown] { shown->Present(); });
    std::string error;
    if (!gl.device->Initialise(error)) {
        std::fprintf(stderr, "%s: %s\n", program, error.c_str());
        return std::nullopt;
    }
    return gl;
}

}  // namespace bench
