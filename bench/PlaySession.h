// The play benchmarks' shared set-up: the game scene from the bundled content, headless input
// driven by the built-in player (--rng-seed 1), and a random level started as --random does.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "GameModules.h"
#include "flow/GameController.h"
#include "flow/MenuState.h"
#include "game/AutoPlayer.h"
#include "game/RandomLevel.h"
#include "levels/LevelCreator.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/input/ScriptedInput.h"

namespace bench {

/// One run of a random level of `segments` segments (seed 1) played by the built-in player, with
/// its preferences in a fresh temporary folder named `dataName`. `addLastModules` may add
/// modules that run after the game's (a renderer). Check ok() before use.
class PlaySession {
  public:
    static constexpr float kFrameDelta = 1.0f / 60.0f;

    PlaySession(const std::string& dataName, int segments,
                const std::function<void(sky::Engine&)>& addLastModules = {})
        : _data(std::filesystem::temp_directory_path() / dataName),
          _engine(std::make_unique<sky::Engine>()) {
        std::filesystem::remove_all(_data);
        sky::ScriptedInput* script = AddGameModules(*_engine, _data);
        if (addLastModules) addLastModules(*_engine);
        sky::Random::InitState(1);
        if (sky::SceneManager::LoadScene(skystack::kGameScene) == nullptr) return;
        _engine->CreateObject("Player")->AddComponent<skystack::AutoPlayer>()->Configure(*script);
        _engine->Frame(kFrameDelta);  // the menus come up

        skystack::LevelCreatorSettings settings = skystack::RandomLevelSettings(1);
        settings.numberOfSegments = segments;
        sky::Find<skystack::LevelCreator>()->SetSettings(settings);
        sky::Find<skystack::GameController>()->LoadLevel(nullptr);
        _menu = sky::Find<skystack::MenuState>();
    }

    ~PlaySession() {
        _engine.reset();
        std::filesystem::remove_all(_data);
    }

    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    /// False when the game scene could not be loaded.
    bool ok() const { return _menu != nullptr; }
    sky::Engine& engine() { return *_engine; }
    /// Runs one frame; false once the level has ended (the menu left the level).
    bool Frame() {
        _engine->Frame(kFrameDelta);
        return _menu->GetState() == skystack::MenuState::State::InLevel;
    }

  private:
    std::filesystem::path _data;
    std::unique_ptr<sky::Engine> _engine;
    const skystack::MenuState* _menu = nullptr;
};

}  // namespace bench
