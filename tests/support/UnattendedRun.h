#pragma once

#include <functional>
#include <optional>

#include "game/GameOptions.h"
#include "game/GameRun.h"
#include "game/RunDirector.h"
#include "game/RunOutcome.h"
#include "platform/core/Random.h"
#include "support/GameWorld.h"

namespace skystack::test {

/// An unattended run of the bundled game: the game scene, the run director and, when asked,
/// the built-in player that the options choose, as the runner sets them up.
class UnattendedRun {
  public:
    UnattendedRun() {
        options.app.mode = sky::AppOptions::Mode::Headless;
        options.rngSeed = 1;
    }

    /// Starts the run; `beforeDirector` may add components that act before the director in
    /// each frame.
    void Start(bool autoplay, const std::function<void(sky::SceneObject&)>& beforeDirector = {}) {
        sky::Random::InitState(*options.rngSeed);
        sky::SceneObject* run = world.engine().CreateObject("Run");
        if (beforeDirector) beforeDirector(*run);
        run->AddComponent<RunDirector>()->Configure(options, outcome, replay, replayLastFrame);
        if (autoplay) AddBuiltInPlayer(*run, options, world.input());
    }

    /// Steps until the run asks to quit, at most `frames` frames.
    void StepToQuit(int frames) {
        for (int i = 0; i < frames && !world.engine().quitRequested(); ++i) world.Step();
    }

    // The runner adds its director and player before the scene's first frame: a level that
    // starts a frame later meets the physics steps at another phase and plays out otherwise.
    GameWorld game{1.0f / 60.0f, GameWorld::Start::SceneLoaded};
    sky::test::TestWorld& world = game.world;
    GameOptions options;
    RunOutcome outcome;
    const sky::ScriptedInput* replay = nullptr;
    std::optional<uint64_t> replayLastFrame;
};

}  // namespace skystack::test
