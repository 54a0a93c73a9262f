#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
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
#include "ui/LevelSelector.h"
#include "ui/MenuButton.h"
#include "ui/OverlayButton.h"
#include "ui/OverlayFail.h"
#include "ui/OverlayWin.h"
#include "ui/WorldButton.h"

namespace skystack {
namespace {

using Action = OverlayButton::Action;
using Menu = MenuState::State;

/// A scene whose menus are played: the fixture, and the game's own scene once it exists.
struct MenuScene {
    const char* label;
    std::filesystem::path contentRoot;
    const char* scene;
};

void PrintTo(const MenuScene& scene, std::ostream* out) { *out << scene.scene; }

std::string SceneLabel(const ::testing::TestParamInfo<MenuScene>& info) { return info.param.label; }

/// The image a world or level button fills to show progress (wherever its look puts it).
template <class Button>
const sky::UIImage* FillOf(const Button& button) {
    return button.fill();
}

/// The menus played with a pointer on a rendered screen: every step is a click where the
/// player sees a button, and every check is a colour on the screen or a state of the game.
/// Buttons are found by what they are, not where a scene puts them.
class MenuFlowEndToEndTest : public ::testing::TestWithParam<MenuScene> {
  protected:
    void SetUp() override {
        const MenuScene& scene = GetParam();
        const auto file = scene.contentRoot / "scenes" / (std::string(scene.scene) + ".scene.json");
        if (!std::filesystem::exists(file)) GTEST_SKIP() << "no scene " << file;
        std::string why;
        if (!session.Open(scene.contentRoot, scene.scene, why)) GTEST_SKIP() << why;
        // Broken wiring shows as content warnings and errors; a silent audio device is fine.
        for (const auto& line : session.world().log().lines()) {
            const bool content = line.text.rfind("CONTENT:", 0) == 0;
            if (line.level == sky::Log::Level::Error ||
                (line.level == sky::Log::Level::Warning && content)) {
                ADD_FAILURE() << "the scene logged: " << line.text;
            }
        }
        controller = sky::Find<GameController>();
        menuState = sky::Find<MenuState>();
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(menuState, nullptr);
    }

    /// The world (or level) buttons on screen, in menu order.
    template <class Button>
    std::vector<Button*> Shown() {
        return sky::FindAll<Button>();
    }
    /// The button of the shown win or fail overlay that calls `action`.
    template <class Overlay>
    sky::Component& OverlayButtonFor(Action action) {
        for (OverlayButton* button : sky::FindAll<OverlayButton>()) {
            if (button->action == action &&
                button->sceneObject().GetComponentInParent<Overlay>() != nullptr) {
                return *button;
            }
        }
        ADD_FAILURE() << "no shown overlay button for action " << static_cast<int>(action);
        return *controller;
    }
    /// The level menu's back button.
    sky::Component& LevelMenuBack() {
        const sky::SceneObject& menu = sky::Find<LevelSelector>()->sceneObject();
        for (MenuButton* button : menu.GetComponentsInChildren<MenuButton>()) {
            if (dynamic_cast<LevelButton*>(button) == nullptr) return *button;
        }
        ADD_FAILURE() << "the level menu has no back button";
        return *controller;
    }
    /// Climbs past the finish line: the controller sees it within 0.2 s.
    void Win() {
        const FinishLine* finish = sky::Find<FinishLine>();
        ASSERT_NE(finish, nullptr);
        sky::Find<Character>()->transform().SetPosition(finish->transform().position() +
                                                        sky::Vector3(0.0f, 1.0f, 0.0f));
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
        ASSERT_GE(Shown<LevelButton>().size(), 2u) << "the first world needs two levels";
        session.Click(*Shown<LevelButton>()[0]);
        firstLevel = controller->LoadedLevelData();
        ASSERT_NE(firstLevel, nullptr);
    }

    sky::test::PlayerSession session;
    GameController* controller = nullptr;
    MenuState* menuState = nullptr;
    const LevelData* firstLevel = nullptr;
};

TEST_P(MenuFlowEndToEndTest, WorldButtonOpensItsLevelMenuAndALevelButtonStartsTheLevel) {
    const std::vector<WorldButton*> worlds = Shown<WorldButton>();
    ASSERT_FALSE(worlds.empty());
    for (WorldButton* w : worlds) EXPECT_TRUE(session.ShowsOnScreen(*w));

    session.Click(*worlds.back());
    EXPECT_TRUE(Shown<WorldButton>().empty());
    const std::vector<LevelButton*> levels = Shown<LevelButton>();
    ASSERT_FALSE(levels.empty());
    for (LevelButton* l : levels) EXPECT_TRUE(session.ShowsOnScreen(*l));

    session.Click(*levels.back());
    EXPECT_NE(controller->LoadedLevelData(), nullptr);
    EXPECT_EQ(menuState->GetState(), Menu::InLevel);
    EXPECT_TRUE(Shown<LevelButton>().empty());
    EXPECT_NE(sky::Find<FinishLine>(), nullptr);
}

TEST_P(MenuFlowEndToEndTest, WinOverlayButtonsRetryGoToTheNextLevelAndGoBack) {
    StartFirstLevel();
    Win();
    for (Action action : {Action::Retry, Action::Next, Action::Back}) {
        EXPECT_TRUE(session.ShowsOnScreen(OverlayButtonFor<OverlayWin>(action)));
    }

    sky::Component& retry = OverlayButtonFor<OverlayWin>(Action::Retry);
    session.Click(retry);
    EXPECT_EQ(menuState->GetState(), Menu::InLevel);
    EXPECT_EQ(controller->LoadedLevelData(), firstLevel);
    EXPECT_FALSE(session.ShowsOnScreen(retry));

    Win();
    session.Click(OverlayButtonFor<OverlayWin>(Action::Next));
    EXPECT_EQ(menuState->GetState(), Menu::InLevel);
    EXPECT_NE(controller->LoadedLevelData(), firstLevel);
    EXPECT_NE(controller->LoadedLevelData(), nullptr);

    Win();
    session.Click(OverlayButtonFor<OverlayWin>(Action::Back));
    EXPECT_EQ(menuState->GetState(), Menu::LevelSeletor);
    // Back to the level selection: the menu the level was chosen from.
    const std::vector<LevelButton*> levels = Shown<LevelButton>();
    ASSERT_GE(levels.size(), 2u);
    EXPECT_TRUE(session.ShowsOnScreen(*levels[1]));
}

TEST_P(MenuFlowEndToEndTest, FailOverlayButtonsRetryAndGoBack) {
    StartFirstLevel();
    Die();
    sky::Component& retry = OverlayButtonFor<OverlayFail>(Action::Retry);
    EXPECT_TRUE(session.ShowsOnScreen(retry));
    EXPECT_TRUE(session.ShowsOnScreen(OverlayButtonFor<OverlayFail>(Action::Back)));

    session.Click(retry);
    EXPECT_EQ(menuState->GetState(), Menu::InLevel);
    EXPECT_FALSE(controller->hasDied());
    EXPECT_FALSE(session.ShowsOnScreen(retry));

    Die();
    session.Click(OverlayButtonFor<OverlayFail>(Action::Back));
    EXPECT_EQ(menuState->GetState(), Menu::LevelSeletor);
    ASSERT_FALSE(Shown<LevelButton>().empty());
    EXPECT_TRUE(session.ShowsOnScreen(*Shown<LevelButton>()[0]));
}

TEST_P(MenuFlowEndToEndTest, MenusShowTheNewProgressAfterAWin) {
    StartFirstLevel();
    Win();
    session.Click(OverlayButtonFor<OverlayWin>(Action::Back));
    const std::vector<LevelButton*> levels = Shown<LevelButton>();
    ASSERT_GE(levels.size(), 2u);
    ASSERT_NE(FillOf(*levels[0]), nullptr);
    EXPECT_TRUE(session.ColorAt(*levels[0], 0.1f, 0.25f, FillOf(*levels[0])->drawColor()));
    EXPECT_FALSE(session.ColorAt(*levels[1], 0.1f, 0.25f, FillOf(*levels[1])->drawColor()));

    session.Click(LevelMenuBack());
    const std::vector<WorldButton*> worlds = Shown<WorldButton>();
    ASSERT_FALSE(worlds.empty());
    const sky::UIImage* fill = FillOf(*worlds[0]);
    const sky::UIImage* back = worlds[0]->GetComponent<sky::UIImage>();
    ASSERT_TRUE(fill != nullptr && back != nullptr);
    // One level done: the fill covers that share of the button from the left.
    const float done = 1.0f / static_cast<float>(levels.size());
    EXPECT_TRUE(session.ColorAt(*worlds[0], done * 0.5f, 0.25f, fill->drawColor()));
    EXPECT_TRUE(session.ColorAt(*worlds[0], (1.0f + done) * 0.5f, 0.25f, back->drawColor()));
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, MenuFlowEndToEndTest,
    ::testing::Values(MenuScene{"Fixture", std::filesystem::path(SKYSTACK_TEST_FIXTURES) / "menus",
                                "MenuFlow"},
                      MenuScene{"Game", SKYSTACK_CONTENT_DIR, "Game"}),
    SceneLabel);

}  // namespace
}  // namespace skystack
