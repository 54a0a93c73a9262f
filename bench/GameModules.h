// The engine the game benchmarks run: the game's modules as a headless run has them, without
// a renderer.
#pragma once

#include <filesystem>
#include <memory>

#include "game/GameOptions.h"
#include "game/GameTypes.h"
#include "platform/app/EngineTypes.h"
#include "platform/audio/AudioModule.h"
#include "platform/content/ContentModule.h"
#include "platform/core/Engine.h"
#include "platform/input/InputModule.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UIModule.h"

namespace bench {

/// Registers the engine's and the game's types and adds to `engine` the bundled content (its
/// preferences in `data`), scripted input, physics, silent audio and UI. Returns the input's
/// script.
inline sky::ScriptedInput* AddGameModules(sky::Engine& engine, const std::filesystem::path& data) {
    sky::RegisterEngineTypes();
    skystack::RegisterGameTypes();
    engine.AddModule(std::make_unique<sky::ContentModule>(
        sky::ContentSettings{SKYSTACK_CONTENT_DIR, data, skystack::kAppName}));
    auto* input = engine.AddModule(std::make_unique<sky::InputModule>());
    sky::ScriptedInput* script = input->SetSource(std::make_unique<sky::ScriptedInput>());
    engine.AddModule(std::make_unique<sky::PhysicsWorld>());
    engine.AddModule(std::make_unique<sky::AudioModule>(true));
    engine.AddModule(std::make_unique<sky::UIModule>());
    return script;
}

}  // namespace bench
