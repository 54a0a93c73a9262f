// Cost as the level grows: the play frame of bench_play_frame (logic and physics, headless,
// the built-in player at --rng-seed 1) on random levels of 20 and of 200 segments (seed 1).
// The long level is sampled twice: its first frames, and the frames in the top fifth of the
// climb. Prints
//   level-length segments: 200 median_ms: M ratio_to_20: R
// The figure is made untouchable so that the long run reaches its top.
// R is the slower of the long level's two samples over the short level's median.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "flow/Character.h"
#include "flow/FinishLine.h"
#include "flow/GameController.h"
#include "flow/MenuState.h"
#include "game/AutoPlayer.h"
#include "game/GameOptions.h"
#include "game/RandomLevel.h"
#include "levels/LevelCreator.h"
#include "platform/audio/AudioModule.h"
#include "platform/content/ContentModule.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/InputModule.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Screen.h"
#include "platform/ui/UIModule.h"

namespace {

constexpr int kSampleFrames = 300;
constexpr int kMaxFrames = 60 * 60 * 10;
constexpr float kTopShare = 0.8f;
constexpr float kFrameDelta = 1.0f / 60.0f;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

struct LevelSample {
    double startMs = 0.0;  // median of the first frames of play
    double topMs = 0.0;    // median of the frames in the top fifth of the climb
    int topFrames = 0;
};

/// Plays a random level of `segments` segments with the built-in player until it ends.
bool Play(int segments, LevelSample& sample) {
    const auto data = std::filesystem::temp_directory_path() / "skystack-bench-level-length";
    std::filesystem::remove_all(data);
    {
        sky::Engine engine;
        engine.AddModule(
            std::make_unique<sky::ContentModule>(sky::ContentSettings{SKYSTACK_CONTENT_DIR, data}));
        auto* input = engine.AddModule(std::make_unique<sky::InputModule>());
        sky::ScriptedInput* script = input->SetSource(std::make_unique<sky::ScriptedInput>());
        engine.AddModule(std::make_unique<sky::PhysicsWorld>());
        engine.AddModule(std::make_unique<sky::AudioModule>(true));
        engine.AddModule(std::make_unique<sky::UIModule>());
        sky::Random::InitState(1);
        if (sky::SceneManager::LoadScene(skystack::kGameScene) == nullptr) return false;
        engine.CreateObject("Player")->AddComponent<skystack::AutoPlayer>()->Configure(*script);
        engine.Frame(kFrameDelta);

        skystack::LevelCreatorSettings settings = skystack::RandomLevelSettings(1);
        settings.numberOfSegments = segments;
        sky::Find<skystack::LevelCreator>()->SetSettings(settings);
        sky::Find<skystack::GameController>()->LoadLevel(nullptr);
        const auto* menu = sky::Find<skystack::MenuState>();
        auto* character = sky::Find<skystack::Character>();
        // A run that dies half-way measures nothing near the top: the figure cannot be hit.
        for (auto* collider : character->sceneObject().GetComponentsInChildren<sky::Collider2D>())
            collider->SetEnabled(false);
        const sky::Transform& climber = character->transform();
        const float bottom = climber.position().y;
        const float top = sky::Find<skystack::FinishLine>()->transform().position().y;
        std::vector<double> startMs;
        std::vector<double> topMs;
        for (int frame = 0; frame < kMaxFrames; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            engine.Frame(kFrameDelta);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            if (menu->GetState() != skystack::MenuState::State::InLevel) break;
            if (frame < kSampleFrames) startMs.push_back(ms);
            const float climbed = (climber.position().y - bottom) / (top - bottom);
            if (climbed > kTopShare) topMs.push_back(ms);
        }
        sample.startMs = Median(startMs);
        sample.topMs = Median(topMs);
        sample.topFrames = static_cast<int>(topMs.size());
        engine.Quit();
    }
    std::filesystem::remove_all(data);
    return true;
}

}  // namespace

int main() {
    sky::Log::SetQuiet(true);
    sky::Screen::SetSize(540, 960);
    LevelSample shortLevel;
    LevelSample longLevel;
    if (!Play(20, shortLevel) || !Play(200, longLevel)) return 1;
    if (longLevel.topFrames == 0) {
        std::fprintf(stderr, "bench_level_length: the built-in player did not reach the top\n");
        return 1;
    }
    const double slower = std::max(longLevel.startMs, longLevel.topMs);
    std::printf("level-length segments: 200 median_ms: %.3f ratio_to_20: %.2f\n", slower,
                slower / shortLevel.startMs);
    return 0;
}
