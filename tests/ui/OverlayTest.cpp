/*
 * Tests the fail and win overlays together with a working game controller and the state holders of
 * PlayFixture. Pressing a button runs the matching operation of the overlay it sits under, which
 * turns to the controller, and the tests read the outcome from the menu state, the game state or
 * the log. The win card is also played through several finishes to check its time and its record
 * mark.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/UIText.h"
#include "ui/OverlayButton.h"
#include "ui/OverlayFail.h"
#include "ui/OverlayWin.h"
#include "ui/PlayFixture.h"
#include "ui/SecondsText.h"

namespace skystack {
namespace {

using Game = GameState::State;
using Menu = MenuState::State;
using Action = OverlayButton::Action;

/// An overlay of type Overlay with one authored button per action, as children.
template <class Overlay>
sky::SceneObject* MakeOverlay(sky::test::TestWorld& world, const std::vector<Action>& actions) {
    sky::SceneObject* overlay = world.Create("Overlay");
    overlay->AddComponent<Overlay>();
    for (Action action : actions) {
        auto* button = world.Create("Button", overlay)->AddComponent<OverlayButton>();
        button->action = action;
    }
    return overlay;
}

// `button` is a child index. MakeOverlay adds its buttons first, so it matches the position in
// `actions` even when a test adds more children later.
void Press(sky::SceneObject& overlay, size_t button) {
    sky::HookDispatch::PointerClick(*overlay.GetChild(button)->GetComponent<OverlayButton>());
}

class OverlayTest : public ::testing::Test {
  protected:
    OverlayTest() {
        play.AddController();
        world.Step();
    }
    /// Plays and dies, so the fail overlay would be up.
    void Die() {
        play.StartLevel();
        world.Step();
        play.controller->TouchedDanger();
    }

    sky::test::TestWorld world;
    test::PlayFixture play{world};
};

TEST_F(OverlayTest, ButtonsDoWhatTheirNamesSay) {
    struct Case {
        const char* name;
        bool win;
        Action action;
        Menu menu;
        Game game;
    };
    const std::vector<Case> cases = {
        {"fail retry", false, Action::Retry, Menu::InLevel, Game::Playing},
        {"fail back", false, Action::Back, Menu::LevelSeletor, Game::NotPlaying},
        {"win retry", true, Action::Retry, Menu::InLevel, Game::Playing},
        {"win back", true, Action::Back, Menu::LevelSeletor, Game::NotPlaying},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sky::SceneObject* overlay = c.win ? MakeOverlay<OverlayWin>(world, {c.action})
                                          : MakeOverlay<OverlayFail>(world, {c.action});
        Die();
        // The win overlay is pressed after a death as well: its operations are expected to lead to
        // the same states whatever the result was.
        ASSERT_EQ(play.menuState->GetState(), Menu::Fail);
        Press(*overlay, 0);
        EXPECT_EQ(play.menuState->GetState(), c.menu);
        EXPECT_EQ(play.gameState->GetState(), c.game);
        world.engine().DestroyImmediate(overlay);
        // Returns to the level selector, because after a retry the game would still be playing
        // when the next case starts.
        play.controller->GotoLevelSelector();
    }
}

TEST_F(OverlayTest, TheWinCardTellsTheTimeAndMarksOnlyARecord) {
    sky::SceneObject* overlay = MakeOverlay<OverlayWin>(world, {});
    auto* time = world.Create("Time", overlay)->AddComponent<sky::UIText>();
    sky::SceneObject* newBest = world.Create("NewBest", overlay);
    sky::test::Author(*overlay->GetComponent<OverlayWin>())
        .Ref("_gameController", play.controller)
        .Ref("_time", time)
        .Ref("_newBest", newBest);
    struct Case {
        int frames;  // of play before the finish, 1/60 s each
        bool newBest;
    };
    // The first win is a record; a slower one is not; an equal one is not; a faster one is.
    const Case cases[] = {{90, true}, {120, false}, {90, false}, {60, true}};
    for (const Case& c : cases) {
        // Switched off before each run, so that SetActive(true) below is a real activation and the
        // card fills itself again.
        overlay->SetActive(false);
        // The character still stands at the finish height after the previous win and has to come
        // down before the level starts.
        play.SetCharacterHeight(0.0f);
        play.StartLevel();
        world.Step(c.frames);
        const float atFinish = play.controller->GetLevelTime();
        // Height 100 is where the fixture puts the finish line by default. The controller then
        // gets a quarter of a second to see the finish, during which the level time may run on,
        // hence the check for at least `atFinish`.
        play.SetCharacterHeight(100.0f);
        world.StepSeconds(0.25f);
        ASSERT_EQ(play.menuState->GetState(), Menu::Success);
        overlay->SetActive(true);  // as the card shows on the win
        EXPECT_EQ(time->text, "TIME " + FormatSeconds(play.controller->GetLevelTime()));
        EXPECT_GE(play.controller->GetLevelTime(), atFinish);
        EXPECT_EQ(newBest->activeSelf(), c.newBest) << c.frames << " frames";
    }
}

TEST_F(OverlayTest, WinNextAsksTheControllerForTheNextLevel) {
    sky::SceneObject* overlay = MakeOverlay<OverlayWin>(world, {Action::Next});
    Press(*overlay, 0);
    // No level creator holds a level of a world here, so there is no next level.
    EXPECT_EQ(world.log().Count(sky::Log::Level::Info, "worldData is missing"), 1);
}

// The win overlay's missing next level is logged as information; an action that the overlay does
// not offer at all is logged as an error.
TEST_F(OverlayTest, FailOverlayHasNoNextAndSaysSo) {
    sky::SceneObject* overlay = MakeOverlay<OverlayFail>(world, {Action::Next});
    Press(*overlay, 0);
    EXPECT_EQ(world.log().Count(sky::Log::Level::Error, "no overlay operation"), 1);
}

TEST_F(OverlayTest, OperationsWithoutAControllerDoNothing) {
    world.engine().DestroyImmediate(&play.controller->sceneObject());
    // Fail is set by hand as a marker: a retry or a way back that still took effect would move the
    // state away from it. The overlays are plain local objects, so the operations must also cope
    // without a scene object.
    play.menuState->SetState(Menu::Fail);
    OverlayFail fail;
    OverlayWin win;
    fail.Retry();
    fail.Back();
    win.Retry();
    win.Next();
    win.Back();
    EXPECT_EQ(play.menuState->GetState(), Menu::Fail);
}

}  // namespace
}  // namespace skystack
