#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "ui/OverlayButton.h"
#include "ui/OverlayFail.h"
#include "ui/OverlayWin.h"
#include "ui/PlayFixture.h"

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
        ASSERT_EQ(play.menuState->GetState(), Menu::Fail);
        Press(*overlay, 0);
        EXPECT_EQ(play.menuState->GetState(), c.menu);
        EXPECT_EQ(play.gameState->GetState(), c.game);
        world.engine().DestroyImmediate(overlay);
        play.controller->GotoLevelSelector();
    }
}

TEST_F(OverlayTest, WinNextAsksTheControllerForTheNextLevel) {
    sky::SceneObject* overlay = MakeOverlay<OverlayWin>(world, {Action::Next});
    Press(*overlay, 0);
    // No level creator holds a level of a world here, so there is no next level.
    EXPECT_EQ(world.log().Count(sky::Log::Level::Info, "worldData is missing"), 1);
}

TEST_F(OverlayTest, FailOverlayHasNoNextAndSaysSo) {
    sky::SceneObject* overlay = MakeOverlay<OverlayFail>(world, {Action::Next});
    Press(*overlay, 0);
    EXPECT_EQ(world.log().Count(sky::Log::Level::Error, "no overlay operation"), 1);
}

TEST_F(OverlayTest, OperationsWithoutAControllerDoNothing) {
    world.engine().DestroyImmediate(&play.controller->sceneObject());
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
