/*
 * Loads the game's real scene into a headless test world and checks the pause both by direct calls
 * and by pushed input events. The fixture finds the pause, the level controller, the game state
 * and the overlay once; each test then plays a level, pauses it and compares clock, hazards,
 * camera or overlay before and after. Pushed input takes effect in the world step that follows it,
 * while the results of Resume, Retry and Back are read without a step in between.
 */
#include <gtest/gtest.h>

#include <vector>

#include "flow/CameraController.h"
#include "flow/Danger.h"
#include "flow/GameController.h"
#include "flow/GameState.h"
#include "flow/MenuState.h"
#include "levels/LevelData.h"
#include "pause/GamePause.h"
#include "platform/audio/AudioLowPassFilter.h"
#include "platform/content/DataAssets.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/InputEvent.h"
#include "support/TestContent.h"
#include "tower/Dropper.h"

namespace skystack {
namespace {

/// The game's own scene, headless, with a level of every hazard kind being played.
class GamePauseTest : public ::testing::Test {
  protected:
    // The checks here are EXPECTs because gtest's fatal ASSERT macros return from the function and
    // cannot be used in a constructor. A failed load therefore does not stop the test, which has
    // to assert the pointers it depends on.
    GamePauseTest() {
        sky::test::AddTestContent(world, SKYSTACK_CONTENT_DIR);
        EXPECT_NE(sky::SceneManager::LoadScene("Game"), nullptr);
        world.Step();
        pause = sky::Find<GamePause>();
        controller = sky::Find<GameController>();
        gameState = sky::Find<GameState>();
        overlay = sky::Engine::Current().FindObject("Canvas/PauseOverlay");
    }
    void Play(const char* level) {
        controller->LoadLevel(sky::DataAssets::Find<LevelData>(level));
        world.Step();
    }
    /// Where every killing part is and how it is turned.
    static std::vector<sky::Vector3> Hazards() {
        // Each part adds its position and then its angles, so two snapshots are equal only when
        // they hold the same number of parts, in the same order, with equal vectors.
        std::vector<sky::Vector3> poses;
        for (Danger* danger : sky::FindAll<Danger>()) {
            poses.push_back(danger->transform().position());
            poses.push_back(danger->transform().eulerAngles());
        }
        return poses;
    }
    // The event is only queued by Push; the step afterwards runs the frame that handles it.
    void Press(sky::InputEvent event) {
        world.input().Push(event);
        world.Step();
    }

    // Declared first, so it is built before the constructor body uses it. The pointers below
    // belong to the scene and are not deleted here.
    sky::test::TestWorld world;
    GamePause* pause = nullptr;
    GameController* controller = nullptr;
    GameState* gameState = nullptr;
    sky::SceneObject* overlay = nullptr;
};

TEST_F(GamePauseTest, NothingMovesWhilePausedAndPlayGoesOnFromThere) {
    ASSERT_NE(pause, nullptr);
    Play("Storm_2");
    // At 1/60 s a step this is two seconds of play, so the hazards and the level time have left
    // their starting values.
    world.Step(120);
    ASSERT_EQ(gameState->GetState(), GameState::State::Playing);

    pause->Pause();
    world.Step();  // the frame that paused has run out; from here nothing moves
    const std::vector<sky::Vector3> atPause = Hazards();
    // Without this check a level with no hazards would make the comparisons of two empty lists
    // pass.
    ASSERT_FALSE(atPause.empty());
    const float levelTime = controller->GetLevelTime();
    const sky::Vector3 camera = sky::Find<CameraController>()->transform().position();
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_TRUE(sky::Find<sky::AudioLowPassFilter>()->enabled()) << "the music is muffled";

    world.Step(200);
    EXPECT_EQ(Hazards(), atPause);
    EXPECT_EQ(controller->GetLevelTime(), levelTime);
    EXPECT_EQ(sky::Find<CameraController>()->transform().position(), camera);

    pause->Resume();
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_FALSE(sky::Find<sky::AudioLowPassFilter>()->enabled());
    EXPECT_EQ(Hazards(), atPause) << "resuming itself moves nothing";
    world.Step(2);
    EXPECT_NE(Hazards(), atPause);
    // Two steps add 2/60 s; the 200 steps spent paused must not be made up for.
    EXPECT_FLOAT_EQ(controller->GetLevelTime(), levelTime + 2.0f / 60.0f);
}

TEST_F(GamePauseTest, KeysAndALostFocusPauseOnlyWhilePlaying) {
    using sky::InputEvent;
    using sky::Key;
    Press(InputEvent::KeyDown(Key::P));
    EXPECT_FALSE(pause->IsPaused()) << "nothing to pause in the menus";
    // Lets go of P, so that the press in the loop below starts from a released key.
    Press(InputEvent::KeyUp(Key::P));

    Play("Meadow_1");
    struct Case {
        InputEvent pausing;
        InputEvent resuming;
    };
    for (const Case& c : {Case{InputEvent::KeyDown(Key::Escape), InputEvent::KeyDown(Key::Escape)},
                          Case{InputEvent::KeyDown(Key::P), InputEvent::KeyDown(Key::P)},
                          Case{InputEvent::FocusLost(), InputEvent::KeyDown(Key::P)}}) {
        Press(c.pausing);
        EXPECT_TRUE(pause->IsPaused());
        EXPECT_EQ(sky::Time::timeScale(), 0.0f);
        Press(InputEvent::FocusLost());
        EXPECT_TRUE(pause->IsPaused()) << "a lost focus never resumes";
        // The same key pauses and resumes in two of the cases, so it is released before its second
        // press.
        Press(InputEvent::ReleaseAll());
        Press(c.resuming);
        EXPECT_FALSE(pause->IsPaused());
        EXPECT_EQ(sky::Time::timeScale(), 1.0f);
        Press(InputEvent::ReleaseAll());
    }
}

TEST_F(GamePauseTest, RetryAndBackFromThePauseLeaveTheClockRunning) {
    Play("Meadow_1");
    world.Step(30);
    pause->Pause();
    pause->Retry();
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_EQ(sky::Time::timeScale(), 1.0f);
    // Half a second had been played, so zero shows that Retry started the level's clock again,
    // with no step needed.
    EXPECT_EQ(controller->GetLevelTime(), 0.0f);
    EXPECT_EQ(gameState->GetState(), GameState::State::Playing);

    world.Step(30);
    pause->Pause();
    pause->Back();
    EXPECT_EQ(sky::Time::timeScale(), 1.0f);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_EQ(sky::Find<MenuState>()->GetState(), MenuState::State::LevelSeletor);
    pause->Pause();
    EXPECT_FALSE(pause->IsPaused()) << "not playing any more";
}

}  // namespace
}  // namespace skystack
