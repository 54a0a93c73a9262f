/*
 * Opens the game's scene in a player session and works the pause with clicks on its real buttons,
 * from the pause button in the level to the overlay's resume, retry, back and sound switches. Each
 * click looks its button up by action or by place in the scene, and the test then reads the state
 * from the game's own objects. The clicks build on one another, so their order matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "flow/GameController.h"
#include "flow/MenuState.h"
#include "levels/LevelData.h"
#include "pause/GamePause.h"
#include "pause/PauseButton.h"
#include "platform/content/DataAssets.h"
#include "platform/core/Time.h"
#include "sound/SoundMute.h"
#include "support/PlayerSession.h"
#include "tower/Dropper.h"

namespace skystack {
namespace {

using Action = PauseButton::Action;

/// The game's scene on a rendered screen, a level in play, paused and resumed by clicks.
class PauseOverlayEndToEndTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        // Where no session can be opened the test is skipped with the reason the session gave, not
        // failed.
        if (!session.Open(SKYSTACK_CONTENT_DIR, "Game", why)) GTEST_SKIP() << why;
        pause = sky::Find<GamePause>();
        // A fatal failure in SetUp keeps gtest from running the test body, so the body can use the
        // pointer unchecked.
        ASSERT_NE(pause, nullptr);
        sky::Find<GameController>()->LoadLevel(sky::DataAssets::Find<LevelData>("Meadow_1"));
        session.Step(10);
    }
    /// The shown button that calls `action`.
    sky::Component& ButtonFor(Action action) {
        for (PauseButton* button : sky::FindAll<PauseButton>()) {
            if (button->action == action) return *button;
        }
        ADD_FAILURE() << "no button shown for the action";
        // The failure is already recorded. Some valid component must still be returned, as the
        // result is a reference, so the test runs on with a click on the wrong target.
        return *sky::Find<GameController>();
    }
    /// The overlay's own sound switch.
    static sky::Component& OverlaySound() {
        for (MuteButton* button : sky::FindAll<MuteButton>()) {
            // The path tells this switch from any other MuteButton in the scene, so the overlay's
            // object has to keep "PauseOverlay" in its name.
            if (button->sceneObject().Path().find("PauseOverlay") != std::string::npos)
                return *button;
        }
        ADD_FAILURE() << "the pause overlay has no sound switch";
        return *sky::Find<GameController>();
    }

    sky::test::PlayerSession session;
    GamePause* pause = nullptr;
};

TEST_F(PauseOverlayEndToEndTest, ThePauseButtonPausesAndTheOverlayResumesRetriesAndGoesBack) {
    const int dropped = sky::Find<Dropper>()->DroppedCount();
    session.Click(ButtonFor(Action::TooglePause));
    EXPECT_TRUE(pause->IsPaused());
    EXPECT_EQ(sky::Find<Dropper>()->DroppedCount(), dropped) << "a press on the button is no drop";
    EXPECT_TRUE(session.ShowsOnScreen(ButtonFor(Action::Resume)));

    const bool muted = SoundMute::IsMuted();
    session.Click(OverlaySound());
    EXPECT_NE(SoundMute::IsMuted(), muted);
    EXPECT_TRUE(pause->IsPaused()) << "the sound switch leaves the pause as it is";
    // A second click puts the sound back to the setting the test began with.
    session.Click(OverlaySound());

    session.Click(ButtonFor(Action::Resume));
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_EQ(sky::Time::timeScale(), 1.0f);

    session.Click(ButtonFor(Action::TooglePause));
    session.Click(ButtonFor(Action::Retry));
    EXPECT_FALSE(pause->IsPaused());
    // The level time is tested against a bound, not against zero, as frames may have run since the
    // level restarted.
    EXPECT_LT(sky::Find<GameController>()->GetLevelTime(), 0.2f);

    session.Click(ButtonFor(Action::TooglePause));
    session.Click(ButtonFor(Action::Back));
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_EQ(sky::Find<MenuState>()->GetState(), MenuState::State::LevelSeletor);
    // Compared with the count from before the first click, so it covers all the buttons used
    // above.
    EXPECT_EQ(sky::Find<Dropper>()->DroppedCount(), dropped);
}

}  // namespace
}  // namespace skystack
