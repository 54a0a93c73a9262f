#pragma once

#include <string>

#include "support/TestWorld.h"

namespace skystack {
class GameController;
class MenuState;
}  // namespace skystack

namespace skystack::test {

/// The game's own scene from the bundled content, headless: scripted input, the UI module
/// turning the pointer into clicks, physics, and preferences in a temporary folder. Frames last
/// `frameDelta` seconds of game time.
class GameWorld {
  public:
    /// How far the constructor takes the scene.
    enum class Start {
        FirstFrameRun,  ///< its first frame has run: the world menu shows
        SceneLoaded,    ///< loaded only, as the runner has it when it adds the run's objects
    };

    explicit GameWorld(float frameDelta = 1.0f / 60.0f, Start start = Start::FirstFrameRun);

    /// Starts the named level as the level menu would; false when there is no such level.
    bool Play(const std::string& level);
    /// Starts a random level from `seed`, as --random does.
    void PlayRandom(int seed);
    /// Steps until the menu shows a result card or `seconds` of game time have passed; the
    /// seconds stepped.
    float StepUntilResult(float seconds);

    sky::test::TestWorld world;
    GameController* controller = nullptr;
    MenuState* menu = nullptr;
};

}  // namespace skystack::test
