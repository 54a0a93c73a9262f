/*
 * Drives the world menu and the level menu through simulated clicks and checks what each one
 * shows. A test adds its worlds to the shared collection, calls BuildMenus, clicks a button and
 * then reads captions, fills and the time text from the live child objects. The selector
 * controller switches between the two menus, so the tests look at the active flags of both objects
 * and at the events the level menu raises.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/GameController.h"
#include "flow/GameState.h"
#include "flow/MenuState.h"
#include "platform/core/Component.h"
#include "ui/LevelButton.h"
#include "ui/LevelSelector.h"
#include "ui/LevelSelectorController.h"
#include "ui/MenuFixture.h"
#include "ui/WorldButton.h"
#include "ui/WorldSelector.h"

namespace skystack {
namespace {

using sky::SceneObject;

/// The live buttons of type Button below `parent`, in child order.
template <class Button>
std::vector<SceneObject*> ButtonsUnder(const SceneObject& parent) {
    std::vector<SceneObject*> found;
    for (size_t i = 0; i < parent.ChildCount(); ++i) {
        SceneObject* child = parent.GetChild(i);
        // Children already marked as destroyed are skipped, so buttons left over from an earlier
        // filling do not count towards the sizes the tests compare.
        if (!child->IsDestroyed() && child->GetComponent<Button>()) found.push_back(child);
    }
    return found;
}

// Calls the click hook directly, so neither a pointer position nor the layout plays a part. The
// object must have a component that GetComponent finds as a MenuButton, because the result is
// dereferenced at once.
void Click(SceneObject& button) {
    sky::HookDispatch::PointerClick(*button.GetComponent<MenuButton>());
}

/// The whole two-step menu as the scene authors it: a world menu, a level menu with its
/// button container, time text and back button, and the controller that switches them.
class MenuSelectionTest : public ::testing::Test {
  protected:
    // The templates exist before a test body runs, so BuildMenus can hand their button components
    // to the two selectors.
    MenuSelectionTest() {
        worldTemplate = menus.ButtonTemplate<WorldButton>("WorldButton");
        levelTemplate = menus.ButtonTemplate<LevelButton>("LevelButton");
    }

    /// Builds the scene objects; call after adding worlds.
    void BuildMenus() {
        worldMenu = world.Create("WorldMenu");
        worlds = worldMenu->AddComponent<WorldSelector>();
        sky::test::Author(*worlds)
            .Ref("_worlds", &menus.collection)
            .Ref("_button", worldTemplate->GetComponent<WorldButton>());

        levelMenu = world.Create("LevelMenu");
        container = world.Create("Buttons", levelMenu);
        timeText = world.Create("Time", levelMenu)->AddComponent<sky::UIText>();
        back = world.Create("Back", levelMenu);
        back->AddComponent<MenuButton>();
        levels = levelMenu->AddComponent<LevelSelector>();
        sky::test::Author(*levels)
            .Ref("_text", timeText)
            .Ref("_button", levelTemplate->GetComponent<LevelButton>())
            .Ref("_buttonContainer", container)
            .Ref("_backButton", back->GetComponent<MenuButton>());
        // Counts the raises next to whatever the controller subscribes. A link left over from an
        // earlier world would show up here as two raises for one click.
        levels->OnBack.Subscribe([this] { ++backRaises; });

        controller = world.Create("Menus")->AddComponent<LevelSelectorController>();
        sky::test::Author(*controller).Ref("_worldSelector", worlds).Ref("_levelSelector", levels);
        // Runs the first frame, after which the world menu has its buttons and the level menu is
        // switched off.
        world.Step();
    }
    std::vector<SceneObject*> WorldButtons() { return ButtonsUnder<WorldButton>(*worldMenu); }
    std::vector<SceneObject*> LevelButtons() { return ButtonsUnder<LevelButton>(*container); }

    // The world must stay declared ahead of the other members: `menus` is built from it, and
    // members are destroyed in reverse order, so the templates and the fixture go before the world
    // does.
    sky::test::TestWorld world;
    test::MenuFixture menus{world};
    std::unique_ptr<SceneObject> worldTemplate;
    std::unique_ptr<SceneObject> levelTemplate;
    // These pointers stay null until BuildMenus has run, so WorldButtons and LevelButtons must not
    // be called earlier.
    SceneObject* worldMenu = nullptr;
    SceneObject* levelMenu = nullptr;
    SceneObject* container = nullptr;
    SceneObject* back = nullptr;
    sky::UIText* timeText = nullptr;
    WorldSelector* worlds = nullptr;
    LevelSelector* levels = nullptr;
    LevelSelectorController* controller = nullptr;
    int backRaises = 0;
};

// The expected fill is completed levels divided by all levels: 2 of 3 gives 0.667, 0 of 3 gives 0
// and 4 of 4 gives exactly 1. Progress is set before the menu is built, so the very first showing
// has to pick it up.
TEST_F(MenuSelectionTest, WorldButtonsShowNameAndCompletedFraction) {
    struct Case {
        int levels;
        int completed;
        float fill;
    };
    const std::vector<Case> cases = {{3, 2, 2.0f / 3.0f}, {3, 0, 0.0f}, {4, 4, 1.0f}, {1, 1, 1.0f}};
    for (size_t i = 0; i < cases.size(); ++i) {
        WorldData* w = menus.AddWorld("World_" + std::to_string(i), cases[i].levels);
        for (int l = 0; l < cases[i].completed; ++l) w->GetLevels()[l]->SetCompleted(true);
    }
    BuildMenus();
    EXPECT_TRUE(worldMenu->activeSelf());
    EXPECT_FALSE(levelMenu->activeSelf());
    const std::vector<SceneObject*> buttons = WorldButtons();
    ASSERT_EQ(buttons.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(test::CaptionOf(*buttons[i]), "World_" + std::to_string(i));
        EXPECT_FLOAT_EQ(test::FillOf(*buttons[i]), cases[i].fill) << "world " << i;
        EXPECT_EQ(buttons[i]->transform().localScale(), sky::Vector3::One());
    }
}

// Twelve levels go beyond one digit, where an order by text would put "10" before "2". The
// completed level has index 9, so the button captioned "10" is the one that must be filled.
TEST_F(MenuSelectionTest, LevelButtonsAreNumberedInOrderAndFilledWhenCompleted) {
    WorldData* w = menus.AddWorld("Big", 12);
    w->GetLevels()[9]->SetCompleted(true);
    BuildMenus();
    Click(*WorldButtons()[0]);
    world.Step();
    EXPECT_TRUE(levelMenu->activeSelf());
    EXPECT_FALSE(worldMenu->activeSelf());
    const std::vector<SceneObject*> buttons = LevelButtons();
    ASSERT_EQ(buttons.size(), 12u);
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(test::CaptionOf(*buttons[i]), std::to_string(i + 1));
        EXPECT_EQ(test::FillOf(*buttons[i]), i == 9 ? 1.0f : 0.0f) << "level " << i + 1;
    }
}

TEST_F(MenuSelectionTest, TimeTextShowsTheSummedBestTimesOnceAnyLevelIsFinished) {
    WorldData* w = menus.AddWorld("Timed", 3);
    BuildMenus();
    Click(*WorldButtons()[0]);
    world.Step();
    EXPECT_EQ(timeText->text, "");
    for (SceneObject* b : LevelButtons()) EXPECT_EQ(test::FillOf(*b), 0.0f);

    // The progress changes while the level menu is open, so the test goes back and chooses the
    // world again before it reads the new text and fill.
    w->GetLevels()[1]->SetFastestTime(12.5f);
    w->GetLevels()[1]->SetCompleted(true);
    Click(*back);
    world.Step();
    Click(*WorldButtons()[0]);
    world.Step();
    EXPECT_EQ(timeText->text, "12.50s");
    EXPECT_EQ(test::FillOf(*LevelButtons()[1]), 1.0f);

    // The third level gets a time without being marked completed, and its time still counts: 12.5
    // + 7.25 = 19.75. The menu stays open here, so UpdateTime is called directly to refresh the
    // text.
    w->GetLevels()[2]->SetFastestTime(7.25f);
    levels->UpdateTime();
    EXPECT_EQ(timeText->text, "19.75s");
}

// The second visit must replace the first one. Five buttons are expected and not 2 + 5 = 7, and
// two back clicks must give two raises; a back link kept from the first world would make it three.
TEST_F(MenuSelectionTest, GoingBackAndChoosingAnotherWorldLeavesOnlyItsButtonsAndOneBackLink) {
    menus.AddWorld("First", 2);
    menus.AddWorld("Second", 5);
    BuildMenus();
    Click(*WorldButtons()[0]);
    world.Step();
    ASSERT_EQ(LevelButtons().size(), 2u);
    Click(*back);
    world.Step();
    EXPECT_TRUE(worldMenu->activeSelf());
    EXPECT_FALSE(levelMenu->activeSelf());
    Click(*WorldButtons()[1]);
    world.Step();
    EXPECT_EQ(LevelButtons().size(), 5u);
    EXPECT_EQ(backRaises, 1);
    Click(*back);
    EXPECT_EQ(backRaises, 2);
}

// An empty world must still connect the back button, so that link may not depend on there being a
// level button.
TEST_F(MenuSelectionTest, WorldWithoutLevelsShowsNoButtonsAndAWorkingBackButton) {
    menus.AddWorld("Empty", 0);
    BuildMenus();
    Click(*WorldButtons()[0]);
    world.Step();
    EXPECT_TRUE(LevelButtons().empty());
    EXPECT_EQ(timeText->text, "");
    Click(*back);
    EXPECT_EQ(backRaises, 1);
    EXPECT_TRUE(worldMenu->activeSelf());
}

// The level menu is switched on by hand instead of through a world button, so no world has been
// set. The back button is then expected to raise nothing.
TEST_F(MenuSelectionTest, LevelMenuWithoutAWorldLeavesTheBackButtonUnconnected) {
    menus.AddWorld("Any", 2);
    BuildMenus();
    levelMenu->SetActive(true);
    world.Step();
    EXPECT_TRUE(LevelButtons().empty());
    EXPECT_EQ(timeText->text, "");
    Click(*back);
    EXPECT_EQ(backRaises, 0);
}

TEST_F(MenuSelectionTest, ShowingTheWorldMenuAgainReadsTheNewProgress) {
    WorldData* w = menus.AddWorld("Progress", 2);
    BuildMenus();
    EXPECT_EQ(test::FillOf(*WorldButtons()[0]), 0.0f);
    Click(*WorldButtons()[0]);
    world.Step();
    w->GetLevels()[0]->SetCompleted(true);
    Click(*back);
    world.Step();
    // Showing the menu again must leave one button for the one world, not add a second. One of its
    // two levels is now completed, hence the fill of 0.5.
    ASSERT_EQ(WorldButtons().size(), 1u);
    EXPECT_FLOAT_EQ(test::FillOf(*WorldButtons()[0]), 0.5f);
}

// The controller left out here is the GameController; the fixture still creates its
// LevelSelectorController. Index 2 is the third level, which is why the logged name ends in 3.
TEST_F(MenuSelectionTest, ChoosingALevelWithoutAControllerOnlyLogsIt) {
    WorldData* w = menus.AddWorld("Solo", 3);
    BuildMenus();
    std::vector<LevelData*> chosen;
    levels->OnSelect.Subscribe([&chosen](LevelData* level) { chosen.push_back(level); });
    Click(*WorldButtons()[0]);
    world.Step();
    // Clearing the log first means that the line found below can only come from this click.
    world.log().Clear();
    Click(*LevelButtons()[2]);
    EXPECT_EQ(chosen, std::vector<LevelData*>{w->GetLevels()[2].Get()});
    EXPECT_TRUE(world.log().Contains("data.name : Solo_Level_3"));
}

TEST_F(MenuSelectionTest, ChoosingALevelLoadsItThroughTheController) {
    WorldData* w = menus.AddWorld("Play", 2);
    auto* gameState = world.Create("GameState")->AddComponent<GameState>();
    auto* menuState = world.Create("MenuState")->AddComponent<MenuState>();
    auto* game = world.Create("GameController")->AddComponent<GameController>();
    game->gameState = gameState;
    BuildMenus();
    Click(*WorldButtons()[0]);
    world.Step();
    Click(*LevelButtons()[1]);
    // No step runs between the click and these checks, so the load and both state changes have to
    // happen within the click itself.
    EXPECT_EQ(game->LoadedLevelData(), w->GetLevels()[1].Get());
    EXPECT_EQ(gameState->GetState(), GameState::State::Playing);
    EXPECT_EQ(menuState->GetState(), MenuState::State::InLevel);
    // Hiding the menus while a level is played is the scene's business.
    EXPECT_TRUE(levelMenu->activeSelf());
}

TEST_F(MenuSelectionTest, SetWorldLogsTheWorld) {
    WorldData* w = menus.AddWorld("Logged", 1);
    BuildMenus();
    levels->SetWorld(w);
    EXPECT_TRUE(world.log().Contains("_data : Logged (WorldData)"));
    // A null world is accepted and logged too, which makes two lines: one for the world and one
    // for null.
    levels->SetWorld(nullptr);
    EXPECT_EQ(world.log().Count(sky::Log::Level::Info, "_data : "), 2);
}

}  // namespace
}  // namespace skystack
