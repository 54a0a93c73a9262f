#include "game/GameRun.h"

#include <cstdio>
#include <memory>
#include <random>

#include "game/AutoPlayer.h"
#include "game/HumanPlayer.h"
#include "game/RunDirector.h"
#include "platform/app/Application.h"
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
        input = sky::SdlInputSource::MakeModule(context);
    }
    if (!options.record.empty() && !input->StartRecording(options.record)) {
        sky::Log::Error("GAME: the run does not start: its input cannot be recorded to " +
                        options.record.string());
        return nullptr;
    }
    return input;
}

/// What the frames of a run use.
struct GameSession {
    explicit GameSession(const GameOptions& runOptions) : options(runOptions) {}
    GameOptions options;
    std::unique_ptr<sky::ScriptedInput> replay;
    /// The replay while the input module owns it, and its last frame before it was polled.
    const sky::ScriptedInput* replaying = nullptr;
    std::optional<uint64_t> replayLastFrame;
    std::unique_ptr<sky::Application> app;
    RunOutcome outcome;
    sky::ScriptedInput* script = nullptr;
    bool inputReady = true;
};

}  // namespace

void AddBuiltInPlayer(sky::SceneObject& object, const GameOptions& options,
                      sky::ScriptedInput& script) {
    if (options.player == GameOptions::Player::Human) {
        const uint64_t seed =
            options.rngSeed ? HumanPlayer::SeedFor(*options.rngSeed) : std::random_device{}();
        object.AddComponent<HumanPlayer>()->Configure(script, seed);
    } else {
        object.AddComponent<AutoPlayer>()->Configure(script);
    }
}

int RunGame(const GameOptions& runOptions) {
    // In the browser the page runs the frames after Run has handed control back to it, when
    // this stack is gone: what the frames use lives on the heap, for as long as the page.
    auto session = std::make_unique<GameSession>(runOptions);
    const GameOptions& options = session->options;
    sky::AppOptions appOptions = options.app;
    if (!options.replay.empty()) {
        session->replay = sky::InputRecording::Load(options.replay);
        if (!session->replay) return 1;  // the loader has said why
        session->replaying = session->replay.get();
        session->replayLastFrame = session->replay->LastFrame();
        // The replay keeps its frames' times; it lives in the input module for the whole run.
        appOptions.recordedFrameDelta = [source = session->replay.get()](uint64_t frame) {
            return source->FrameDelta(frame);
        };
    }
    session->app = std::make_unique<sky::Application>(appOptions);
    sky::Application& app = *session->app;
    GameSession& run = *session;

    // Content first, so that every later module can read preferences while it starts.
    app.AddModule([](sky::AppContext& context) {
        return std::make_unique<sky::ContentModule>(sky::ContentSettings{
            context.options.contentRoot, context.options.dataDirectory, context.options.appName});
    });
    app.AddModule([&run](sky::AppContext& context) -> std::unique_ptr<sky::EngineModule> {
        auto input = MakeInput(run.options, context, run.script, run.replay);
        run.inputReady = input != nullptr;
        return input;
    });
    app.AddModule([](sky::AppContext&) { return std::make_unique<sky::PhysicsWorld>(); });
    app.AddModule([&](sky::AppContext&) {
        const bool silent = options.mute || options.app.mode == sky::AppOptions::Mode::Headless;
        return std::make_unique<sky::AudioModule>(silent);
    });
    app.AddModule([](sky::AppContext&) { return std::make_unique<sky::UIModule>(); });

    const int status = app.Run([&run](sky::Engine& engine) {
        const GameOptions& options = run.options;
        if (!run.inputReady) {
            run.outcome.result = RunOutcome::Result::Error;
            engine.RequestQuit();
            return;
        }
        if (options.rngSeed.has_value()) sky::Random::InitState(*options.rngSeed);
        const char* first = options.OpensOnTitle() ? kTitleScene : kGameScene;
        if (sky::SceneManager::LoadScene(first) == nullptr) {
            sky::Log::Error(std::string("GAME: the ") + (first == kGameScene ? "game" : "title") +
                            " scene could not be loaded from " + options.app.contentRoot.string());
            run.outcome.result = RunOutcome::Result::Error;
            engine.RequestQuit();
            return;
        }
        sky::SceneObject* director = engine.CreateObject("Run");
        // The title hands over to the game scene; the run's limits hold across that.
        if (first == kTitleScene) engine.KeepAcrossLoads(*director);
        director->AddComponent<RunDirector>()->Configure(options, run.outcome, run.replaying,
                                                         run.replayLastFrame);
        if (run.script != nullptr) AddBuiltInPlayer(*director, options, *run.script);
    });
    if (options.Unattended()) {
        std::printf("%s\n", run.outcome.Line().c_str());
        std::fflush(stdout);
    }
    return status != 0 ? status : run.outcome.ExitStatus();
}

}  // namespace skystack
