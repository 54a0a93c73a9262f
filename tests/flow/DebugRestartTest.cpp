/*
 * Checks the debug key: letting go of R restarts the level through the game controller, and in a
 * scene without one the scene itself is loaded again. Key presses are scripted by frame number, so
 * a test schedules the press first and then steps past its release. Restarts are counted by their
 * line in the log.
 */
#include <gtest/gtest.h>

#include "flow/DebugRestart.h"
#include "flow/GameController.h"
#include "flow/GameState.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "support/PlayWorld.h"
#include "support/TestContent.h"

namespace skystack {
namespace {

int Passes(sky::test::TestWorld& world) {
    return world.log().Count(sky::Log::Level::Info, "RestartController.Restart();");
}

TEST(DebugRestartTest, OneReleaseOfRGivesOneRetryInAnyState) {
    test::PlayWorld play;
    play.world.Create("Debug")->AddComponent<DebugRestart>();
    sky::ScriptedInput& input = play.world.input();
    play.world.Step();
    play.controller->LoadLevel(test::PlayWorld::Level("levels/Short"));
    // Drops what loading the level logged, so the counts below start from zero.
    play.world.log().Clear();

    // The key is down for ten frames, and the first Step(10) covers just those; the release falls
    // in the five frames after.
    input.PressKey(input.nextFrame(), sky::Key::R, 10);
    play.world.Step(10);
    EXPECT_EQ(Passes(play.world), 0) << "nothing while held";
    play.world.Step(5);
    EXPECT_EQ(Passes(play.world), 1);
    EXPECT_EQ(play.gameState->GetState(), GameState::State::Playing) << "playing throughout";

    // Leaves play first, so the second press shows that R also starts play again from the
    // selector. The log is not cleared, hence a total of 2.
    play.controller->GotoLevelSelector();
    input.PressKey(input.nextFrame(), sky::Key::R, 1);
    play.world.Step(3);
    EXPECT_EQ(Passes(play.world), 2);
    EXPECT_EQ(play.gameState->GetState(), GameState::State::Playing);
}

TEST(DebugRestartTest, WithoutAGameControllerTheSceneIsLoadedAgain) {
    sky::test::TestWorld world;
    sky::test::AddTestContent(world, test::FlowFixtureRoot());
    ASSERT_NE(sky::SceneManager::LoadScene("Debug"), nullptr);
    sky::ScriptedInput& input = world.input();
    world.Step();
    // The Ref empties when the old scene's component is destroyed. Together with the scene count
    // of 1 this shows that the scene was replaced and not loaded beside the old one.
    sky::Ref<DebugRestart> first = sky::Find<DebugRestart>();
    ASSERT_TRUE(first);
    input.PressKey(input.nextFrame(), sky::Key::R, 1);
    world.Step(3);
    EXPECT_FALSE(first);
    EXPECT_NE(sky::Find<DebugRestart>(), nullptr);
    EXPECT_EQ(sky::SceneManager::SceneCount(), 1u);
}

}  // namespace
}  // namespace skystack
