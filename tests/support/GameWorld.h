#pragma once

#include <string>

#include "support/TestWorld.h"

namespace skystack {
class GameController;
class MenuState;
}  // namespace skystack

namespace skystack::test {

/// The game's own scene from the bundled content, headless: scripted input, the UI module
/// turning the pointer into clicks, physics, and preferences in a temporary folder. The scene
/// has run its first frame (the world menu shows) when the constructor returns. Frames last
/// `frameDelta` seconds of game time.
class GameWorld {
  public:
    explicit GameWorld(float frameDelta = 1.0f / 60.0f);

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
