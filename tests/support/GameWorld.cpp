/*
 * Runs the bundled game without a display and lets tests drive it. The constructor adds content,
 * input and UI, loads the scene and looks up the controller and menu that the other methods share.
 * Play and PlayRandom start a level through the controller, and StepUntilResult then advances
 * frames while it watches the menu.
 */
#include "support/GameWorld.h"

#include <gtest/gtest.h>

#include "flow/GameController.h"
#include "flow/MenuState.h"
#include "game/RandomLevel.h"
#include "levels/LevelCreator.h"
#include "levels/LevelData.h"
#include "platform/content/DataAssets.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/UIModule.h"
#include "support/TestContent.h"

namespace skystack::test {

GameWorld::GameWorld(float frameDelta, Start start) : world(frameDelta) {
    sky::test::AddTestContent(world, SKYSTACK_CONTENT_DIR);
    world.input();  // before the UI module, which reads its snapshot
    world.engine().AddModule(std::make_unique<sky::UIModule>());
    EXPECT_NE(sky::SceneManager::LoadScene("Game"), nullptr);
    if (start == Start::FirstFrameRun) world.Step();
    controller = sky::Find<GameController>();
    menu = sky::Find<MenuState>();
    EXPECT_NE(controller, nullptr);
}

bool GameWorld::Play(const std::string& level) {
    LevelData* data = sky::DataAssets::Find<LevelData>(level);
    if (data == nullptr || controller == nullptr) return false;
    controller->LoadLevel(data);
    return true;
}

void GameWorld::PlayRandom(int seed) {
    // The creator gets its settings before the load, which passes no level data of its own.
    if (auto* creator = sky::Find<LevelCreator>()) creator->SetSettings(RandomLevelSettings(seed));
    if (controller != nullptr) controller->LoadLevel(nullptr);
}

// Time is checked before each step, so the last frame may overshoot: with frames of 0.25 s and a
// limit of 0.6, three steps run and 0.75 is returned. A limit of zero runs no frame.
float GameWorld::StepUntilResult(float seconds) {
    const double start = sky::Time::time();
    while (sky::Time::time() < start + seconds) {
        world.Step();
        const MenuState::State state = menu != nullptr ? menu->GetState() : MenuState::State::None;
        if (state == MenuState::State::Success || state == MenuState::State::Fail) break;
    }
    return static_cast<float>(sky::Time::time() - start);
}

}  // namespace skystack::test
