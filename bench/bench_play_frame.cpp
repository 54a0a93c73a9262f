// A frame of real play: the game scene headless, a random 20-segment level (seed 1), the
// built-in player at --rng-seed 1, for 3,600 frames or until the level ends.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "flow/GameController.h"
#include "flow/MenuState.h"
#include "game/AutoPlayer.h"
#include "game/GameOptions.h"
#include "game/GameTypes.h"
#include "game/RandomLevel.h"
#include "levels/LevelCreator.h"
#include "levels/LevelData.h"
#include "platform/app/EngineTypes.h"
#include "platform/audio/AudioModule.h"
#include "platform/content/ContentModule.h"
#include "platform/content/DataAssets.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/InputModule.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Screen.h"
#include "platform/ui/UIModule.h"
#include "tower/Dropper.h"

int main() {
    sky::RegisterEngineTypes();
    skystack::RegisterGameTypes();
    sky::Log::SetQuiet(true);
    sky::Screen::SetSize(540, 960);
    const auto data = std::filesystem::temp_directory_path() / "skystack-bench-play-frame";
    std::filesystem::remove_all(data);
    sky::Engine engine;
    engine.AddModule(
        std::make_unique<sky::ContentModule>(sky::ContentSettings{SKYSTACK_CONTENT_DIR, data}));
    auto* input = engine.AddModule(std::make_unique<sky::InputModule>());
    sky::ScriptedInput* script = input->SetSource(std::make_unique<sky::ScriptedInput>());
    engine.AddModule(std::make_unique<sky::PhysicsWorld>());
    engine.AddModule(std::make_unique<sky::AudioModule>(true));
    engine.AddModule(std::make_unique<sky::UIModule>());
    sky::Random::InitState(1);
    if (sky::SceneManager::LoadScene(skystack::kGameScene) == nullptr) return 1;
    engine.CreateObject("Player")->AddComponent<skystack::AutoPlayer>()->Configure(*script);
    engine.Frame(1.0f / 60.0f);  // the menus come up

    skystack::LevelCreatorSettings settings = skystack::RandomLevelSettings(1);
    settings.numberOfSegments = 20;
    sky::Find<skystack::LevelCreator>()->SetSettings(settings);
    sky::Find<skystack::GameController>()->LoadLevel(nullptr);

    std::vector<double> ms;
    const auto* menu = sky::Find<skystack::MenuState>();
    for (int frame = 0; frame < 3600; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        engine.Frame(1.0f / 60.0f);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        if (menu->GetState() != skystack::MenuState::State::InLevel) break;
    }
    const int blocks = sky::Find<skystack::Dropper>()->DroppedCount();
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    std::printf("play-frame frames: %zu median_ms: %.3f p99_ms: %.3f max_ms: %.3f blocks: %d\n",
                ms.size(), sorted[sorted.size() / 2], sorted[sorted.size() * 99 / 100],
                sorted.back(), blocks);
    std::filesystem::remove_all(data);
    return 0;
}
