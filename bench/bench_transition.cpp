// Screen transitions and the title's background load, drawn offscreen at 540x960 (run with
// LP_NUM_THREADS=2 for the phone-like figure): the title's median frame while its shutter is
// clear (its camera off) and while the shutter runs, then the game scene loaded in the
// background behind the closed shutter, as a tap on the title does. One line:
//   transition clear_ms: A running_ms: B ratio: B/A load_frames: N load_median_ms: M load_max_ms: X
// A frame is timed from its start to glFinish. load_frames counts the frames from the closed
// shutter to the game scene's arrival; load_max_ms is the longest of them (the one that makes
// the scene's objects).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameModules.h"
#include "OffscreenGl.h"
#include "Stats.h"
#include "effects/CameraShaderTransition.h"
#include "framework/SceneLoader.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/GlDevice.h"
#include "platform/render/RenderModule.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kFrameDelta = 1.0f / 60.0f;
// The name has tumbled into place by then.
constexpr int kLeadInFrames = 180;
constexpr int kClearSamples = 90;
constexpr int kTransitionRuns = 6;
constexpr int kLoadFrameLimit = 2000;

}  // namespace

int main() {
    sky::Log::SetQuiet(true);
    std::optional<bench::OffscreenGl> gl =
        bench::OpenOffscreenGl("bench_transition", kWidth, kHeight);
    if (!gl) return 1;
    sky::GlDevice& device = *gl->device;

    const auto data = std::filesystem::temp_directory_path() / "skystack-bench-transition";
    std::filesystem::remove_all(data);
    auto engine = std::make_unique<sky::Engine>();
    gl->window->UpdateScreen();
    bench::AddGameModules(*engine, data);
    engine->AddModule(
        std::make_unique<sky::RenderModule>(std::move(gl->device), SKYSTACK_CONTENT_DIR));
    if (sky::SceneManager::LoadScene(skystack::kTitleScene) == nullptr) {
        std::fprintf(stderr, "bench_transition: the title scene did not load\n");
        return 1;
    }
    const auto frame = [&] {
        const auto start = Clock::now();
        engine->Frame(kFrameDelta);
        device.Finish();
        return bench::MillisecondsSince(start);
    };
    for (int i = 0; i < kLeadInFrames; ++i) frame();

    std::vector<double> clear;
    for (int i = 0; i < kClearSamples; ++i) clear.push_back(frame());
    auto* transition = sky::Find<skystack::CameraShaderTransition>();
    auto* loader = sky::Find<skystack::SceneLoader>();
    if (transition == nullptr || loader == nullptr) {
        std::fprintf(stderr, "bench_transition: the title has no transition or no loader\n");
        return 1;
    }
    std::vector<double> running;
    for (int run = 0; run < kTransitionRuns; ++run) {
        bool done = false;
        const auto finished = [&done] { done = true; };
        run % 2 == 0 ? transition->Show(finished) : transition->Hide(finished);
        while (!done) running.push_back(frame());
    }
    transition->Hide();  // the last run covered; clear again, as the title is before a tap
    while (transition->ratio > 0.0f) frame();

    std::vector<double> load;
    loader->Load();
    while (transition->ratio < 1.0f) frame();
    while (sky::SceneManager::GetSceneByName(skystack::kGameScene) == nullptr &&
           load.size() < kLoadFrameLimit) {
        load.push_back(frame());
    }
    if (load.size() >= kLoadFrameLimit) {
        std::fprintf(stderr, "bench_transition: the game scene never arrived\n");
        return 1;
    }
    engine.reset();
    std::filesystem::remove_all(data);

    const double clearMs = bench::Median(clear);
    const double runningMs = bench::Median(running);
    double longest = 0.0;
    for (double ms : load) longest = std::max(longest, ms);
    std::printf(
        "transition clear_ms: %.2f running_ms: %.2f ratio: %.2f load_frames: %zu "
        "load_median_ms: %.2f load_max_ms: %.1f\n",
        clearMs, runningMs, runningMs / clearMs, load.size(), bench::Median(load), longest);
    return 0;
}
