#include "game/GameRun.h"

#include <cstdio>
#include <memory>

#include "game/AutoPlayer.h"
#include "game/RunDirector.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioModule.h"
#include "platform/content/ContentModule.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/InputModule.h"
#include "platform/input/InputRecording.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/SdlInputSource.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UIModule.h"

namespace skystack {

namespace {

/// Where the run's input comes from: the player, a replay, or the built-in player's script.
std::unique_ptr<sky::EngineModule> MakeInput(const GameOptions& options, sky::AppContext& context,
                                             sky::ScriptedInput*& script,
                                             std::unique_ptr<sky::ScriptedInput>& replay) {
    std::unique_ptr<sky::InputModule> input;
    if (replay) {
        input = std::make_unique<sky::InputModule>();
        input->SetSource(std::move(replay));
    } else if (options.autoplay) {
        input = std::make_unique<sky::InputModule>();
        script = input->SetSource(std::make_unique<sky::ScriptedInput>());
    } else if (options.Unattended()) {
        input = std::make_unique<sky::InputModule>();  // nobody at the keys
    } else {
        std::unique_ptr<sky::EngineModule> live = sky::SdlInputSource::MakeModule(context);
        input.reset(static_cast<sky::InputModule*>(live.release()));
    }
    if (!options.record.empty() && !input->StartRecording(options.record)) {
        sky::Log::Error("GAME: the run does not start: its input cannot be recorded to " +
                        options.record.string());
        return nullptr;
    }
    return input;
}

}  // namespace

int RunGame(const GameOptions& options) {
    sky::AppOptions appOptions = options.app;
    std::unique_ptr<sky::ScriptedInput> replay;
    const sky::ScriptedInput* replaying = nullptr;
    std::optional<uint64_t> replayLastFrame;
    if (!options.replay.empty()) {
        replay = sky::InputRecording::Load(options.replay);
        if (!replay) return 1;  // the loader has said why
        replaying = replay.get();
        replayLastFrame = replay->LastFrame();
        // The replay keeps its frames' times; it lives in the input module for the whole run.
        appOptions.recordedFrameDelta = [source = replay.get()](uint64_t frame) {
            return source->FrameDelta(frame);
        };
    }
    sky::AudioClips::SetRoot(appOptions.contentRoot / "sounds");
    sky::Application app(appOptions);
    RunOutcome outcome;
    sky::ScriptedInput* script = nullptr;
    bool inputReady = true;

    // Content first, so that every later module can read preferences while it starts.
    app.AddModule([](sky::AppContext& context) {
        return std::make_unique<sky::ContentModule>(
            sky::ContentSettings{context.options.contentRoot, context.options.dataDirectory});
    });
    app.AddModule([&](sky::AppContext& context) -> std::unique_ptr<sky::EngineModule> {
        auto input = MakeInput(options, context, script, replay);
        inputReady = input != nullptr;
        return input;
    });
    app.AddModule([](sky::AppContext&) { return std::make_unique<sky::PhysicsWorld>(); });
    app.AddModule([&](sky::AppContext&) {
        const bool silent = options.mute || options.app.mode == sky::AppOptions::Mode::Headless;
        return std::make_unique<sky::AudioModule>(silent);
    });
    app.AddModule([](sky::AppContext&) { return std::make_unique<sky::UIModule>(); });

    const int status = app.Run([&](sky::Engine& engine) {
        if (!inputReady) {
            outcome.result = RunOutcome::Result::Error;
            engine.RequestQuit();
            return;
        }
        if (options.rngSeed.has_value()) sky::Random::InitState(*options.rngSeed);
        if (sky::SceneManager::LoadScene(kGameScene) == nullptr) {
            sky::Log::Error("GAME: the game scene could not be loaded from " +
                            options.app.contentRoot.string());
            outcome.result = RunOutcome::Result::Error;
            engine.RequestQuit();
            return;
        }
        sky::SceneObject* run = engine.CreateObject("Run");
        run->AddComponent<RunDirector>()->Configure(options, outcome, replaying, replayLastFrame);
        if (script != nullptr) run->AddComponent<AutoPlayer>()->Configure(*script);
    });
    if (options.Unattended()) {
        std::printf("%s\n", outcome.Line().c_str());
        std::fflush(stdout);
    }
    return status != 0 ? status : outcome.ExitStatus();
}

}  // namespace skystack
