#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/Character.h"
#include "flow/FinishLine.h"
#include "flow/GameController.h"
#include "flow/MenuState.h"
#include "levels/LevelData.h"
#include "platform/core/Engine.h"
#include "platform/ui/UIImage.h"
#include "support/PlayerSession.h"
#include "ui/LevelButton.h"
#include "ui/MenuButton.h"
#include "ui/OverlayButton.h"
#include "ui/WorldButton.h"

namespace skystack {
namespace {

using Menu = MenuState::State;
using sky::SceneObject;

std::filesystem::path MenuFixtures() {
    return std::filesystem::path(SKYSTACK_TEST_FIXTURES) / "menus";
}

/// The menus played with a pointer on a rendered screen: every step is a click where the
/// player sees a button, and every check is a colour on the screen or a state of the game.
class MenuFlowEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!session.Open(MenuFixtures(), "MenuFlow", why)) GTEST_SKIP() << why;
        for (const auto& line : session.world().log().lines()) {
            if (line.level != sky::Log::Level::Info) {
                ADD_FAILURE() << "the scene logged: " << line.text;
            }
        }
        controller = sky::Find<GameController>();
        menuState = sky::Find<MenuState>();
        ASSERT_NE(controller, nullptr);
    }

    template <class Button>
    std::vector<Button*> Shown() {
        return sky::FindAll<Button>();
    }
    sky::Component& OverlayButtonAt(const std::string& path) {
        SceneObject* object = sky::Engine::Current().FindObject(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->GetComponent<OverlayButton>();
    }
    std::string LoadedLevel() {
        const LevelData* level = controller->LoadedLevelData();
        return level ? level->assetName : "none";
    }
    /// Climbs past the finish line: the controller sees it within 0.2 s.
    void Win() {
        sky::Find<Character>()->transform().SetPosition({0.0f, 11.0f, 0.0f});
        session.Step(15);
        ASSERT_EQ(menuState->GetState(), Menu::Success);
    }
    void Die() {
        controller->TouchedDanger();
        session.Step();
        ASSERT_EQ(menuState->GetState(), Menu::Fail);
    }
    /// From the world menu into the first level of the first world.
    void StartFirstLevel() {
        ASSERT_FALSE(Shown<WorldButton>().empty());
        session.Click(*Shown<WorldButton>()[0]);
        ASSERT_FALSE(Shown<LevelButton>().empty());
        session.Click(*Shown<LevelButton>()[0]);
        ASSERT_EQ(LoadedLevel(), "levels/Meadow_1");
    }

    sky::test::PlayerSession session;
    GameController* controller = nullptr;
    MenuState* menuState = nullptr;
};

TEST_F(MenuFlowEndToEndTest, WorldButtonOpensItsLevelMenuAndALevelButtonStartsTheLevel) {
    std::vector<WorldButton*> worlds = Shown<WorldButton>();
    ASSERT_EQ(worlds.size(), 2u);
    for (WorldButton* w : worlds) EXPECT_TRUE(session.ShowsOnScreen(*w));

    session.Click(*worlds[1]);
    EXPECT_TRUE(Shown<WorldButton>().empty());
    std::vector<LevelButton*> levels = Shown<LevelButton>();
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_TRUE(session.ShowsOnScreen(*levels[0]));

    session.Click(*levels[0]);
    EXPECT_EQ(LoadedLevel(), "levels/Peaks_1");
    EXPECT_EQ(menuState->GetState(), Menu::InLevel);
    EXPECT_TRUE(Shown<LevelButton>().empty());
    EXPECT_NE(sky::Find<FinishLine>(), nullptr);
}

TEST_F(MenuFlowEndToEndTest, WinOverlayButtonsRetryGoToTheNextLevelAndGoBack) {
    StartFirstLevel();
    Win();
    sky::Component& retry = OverlayButtonAt("UI/Win/Retry");
    sky::Component& next = OverlayButtonAt("UI/Win/Next");
    sky::Component& back = OverlayButtonAt("UI/Win/Back");
    for (sky::Component* button : {&retry, &next, &back}) {
        EXPECT_TRUE(session.ShowsOnScreen(*button)) << button->sceneObject().name();
    }

    session.Click(retry);
    EXPECT_EQ(menuState->GetState(), Menu::InLevel);
    EXPECT_EQ(LoadedLevel(), "levels/Meadow_1");
    EXPECT_FALSE(session.ShowsOnScreen(retry));

    Win();
    session.Click(next);
    EXPECT_EQ(menuState->GetState(), Menu::InLevel);
    EXPECT_EQ(LoadedLevel(), "levels/Meadow_2");

    Win();
    session.Click(back);
    EXPECT_EQ(menuState->GetState(), Menu::LevelSeletor);
    // Back to the level selection: the menu the level was chosen from.
    std::vector<LevelButton*> levels = Shown<LevelButton>();
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_TRUE(session.ShowsOnScreen(*levels[1]));
}

TEST_F(MenuFlowEndToEndTest, FailOverlayButtonsRetryAndGoBack) {
    StartFirstLevel();
    Die();
    sky::Component& retry = OverlayButtonAt("UI/Fail/Retry");
    sky::Component& back = OverlayButtonAt("UI/Fail/Back");
    EXPECT_TRUE(session.ShowsOnScreen(retry));
    EXPECT_TRUE(session.ShowsOnScreen(back));

    session.Click(retry);
    EXPECT_EQ(menuState->GetState(), Menu::InLevel);
    EXPECT_FALSE(controller->hasDied());
    EXPECT_FALSE(session.ShowsOnScreen(retry));

    Die();
    session.Click(back);
    EXPECT_EQ(menuState->GetState(), Menu::LevelSeletor);
    std::vector<LevelButton*> levels = Shown<LevelButton>();
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_TRUE(session.ShowsOnScreen(*levels[0]));
}

TEST_F(MenuFlowEndToEndTest, MenusShowTheNewProgressAfterAWin) {
    const sky::Color fill = sky::Color::Hex(0x60C060);
    const sky::Color back = sky::Color::Hex(0x204020);
    ASSERT_FALSE(Shown<WorldButton>().empty());
    EXPECT_TRUE(session.ColorAt(*Shown<WorldButton>()[0], 0.1f, 0.25f, back));

    StartFirstLevel();
    Win();
    session.Click(OverlayButtonAt("UI/Win/Back"));
    std::vector<LevelButton*> levels = Shown<LevelButton>();
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_TRUE(session.ColorAt(*levels[0], 0.1f, 0.25f, sky::Color::Hex(0x6080FF)));
    EXPECT_TRUE(session.ColorAt(*levels[1], 0.1f, 0.25f, sky::Color::Hex(0x202060)));

    SceneObject* levelMenuBack = sky::Engine::Current().FindObject("UI/Menus/LevelMenu/Back");
    session.Click(*levelMenuBack->GetComponent<MenuButton>());
    std::vector<WorldButton*> worlds = Shown<WorldButton>();
    ASSERT_EQ(worlds.size(), 2u);
    // One of two levels done: the fill covers the left half only.
    EXPECT_TRUE(session.ColorAt(*worlds[0], 0.1f, 0.25f, fill));
    EXPECT_TRUE(session.ColorAt(*worlds[0], 0.9f, 0.25f, back));
}

}  // namespace
}  // namespace skystack
