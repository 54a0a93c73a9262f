// Drawing at phone resolution: the game scene during play (a random 20-segment level, seed 1,
// the built-in player at --rng-seed 1) rendered offscreen at 540x960 and 1080x1920, and one
// plain full-screen textured quad on the same device as the floor. One line per size:
//   render-game size: WxH fps: N fills_per_frame: F draw_calls: D
// A frame is timed from its start to glFinish, so fps is what llvmpipe (or a GPU) sustains;
// fills_per_frame is the median frame over the median full-screen quad. Run with
// LP_NUM_THREADS=2 for the phone-like figure. Options: --frames N (sampled play frames, 240),
// --screenshot PREFIX (writes PREFIX-WxH.png of the last sampled frame).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OffscreenGl.h"
#include "PlaySession.h"
#include "Stats.h"
#include "platform/core/Log.h"
#include "platform/render/GlDevice.h"
#include "platform/render/RenderModule.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kQuadSamples = 60;
// Frames of play skipped before sampling: the start banner fades and the camera gets going.
constexpr int kLeadInFrames = 60;

struct SizeResult {
    double fps = 0.0;
    double fills = 0.0;
    int drawCalls = 0;
};

// The floor: one textured quad over the whole picture, blended as sprites are.
double FullScreenQuadMs(sky::GlDevice& device, int width, int height) {
    std::vector<uint8_t> texels(64 * 64 * 4, 200);
    const sky::TextureId texture = device.CreateTexture(64, 64, texels.data(), true);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const sky::Vertex quad[4] = {
        {0.0f, 0.0f, 0.0f, 1.0f}, {w, 0.0f, 1.0f, 1.0f}, {w, h, 1.0f, 0.0f}, {0.0f, h, 0.0f, 0.0f}};
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    std::vector<double> ms;
    for (int i = 0; i < kQuadSamples; ++i) {
        device.BeginFrame(width, height);
        device.Finish();
        const auto start = Clock::now();
        device.DrawTriangles(quad, indices, sky::Fill::Texture, texture);
        device.Finish();
        ms.push_back(bench::MillisecondsSince(start));
    }
    device.DestroyTexture(texture);
    return bench::Median(ms);
}

bool RunSize(int width, int height, int frames, const std::string& screenshot, SizeResult& result) {
    std::optional<bench::OffscreenGl> gl =
        bench::OpenOffscreenGl("bench_render_game", width, height);
    if (!gl) return false;
    sky::GlDevice& device = *gl->device;
    sky::RenderModule* renderer = nullptr;
    bench::PlaySession session("skystack-bench-render-game", 20, [&](sky::Engine& engine) {
        gl->window->UpdateScreen();
        renderer = engine.AddModule(
            std::make_unique<sky::RenderModule>(std::move(gl->device), SKYSTACK_CONTENT_DIR));
    });
    if (!session.ok()) return false;
    session.engine().RunFrames(kLeadInFrames, bench::PlaySession::kFrameDelta);

    std::vector<double> ms;
    std::vector<double> drawCalls;
    const auto runStart = Clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        const auto start = Clock::now();
        const bool playing = session.Frame();
        device.Finish();
        ms.push_back(bench::MillisecondsSince(start));
        drawCalls.push_back(renderer->lastFrame().drawCalls);
        if (!playing) break;
    }
    const double seconds = bench::MillisecondsSince(runStart) / 1000.0;
    if (!screenshot.empty()) {
        renderer->SetKeepFrames(true);
        session.Frame();
        renderer->SaveScreenshot(screenshot + "-" + std::to_string(width) + "x" +
                                 std::to_string(height) + ".png");
    }
    result.fps = static_cast<double>(ms.size()) / seconds;
    result.fills = bench::Median(ms) / FullScreenQuadMs(device, width, height);
    result.drawCalls = static_cast<int>(bench::Median(drawCalls));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 240;
    std::string screenshot;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--screenshot") == 0) screenshot = argv[i + 1];
    }
    sky::Log::SetQuiet(true);
    const int sizes[][2] = {{540, 960}, {1080, 1920}};
    for (const auto& size : sizes) {
        SizeResult result;
        if (!RunSize(size[0], size[1], frames, screenshot, result)) return 1;
        std::printf("render-game size: %dx%d fps: %.1f fills_per_frame: %.2f draw_calls: %d\n",
                    size[0], size[1], result.fps, result.fills, result.drawCalls);
        std::fflush(stdout);
    }
    return 0;
}
