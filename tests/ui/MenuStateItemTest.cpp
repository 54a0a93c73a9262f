/*
 * Checks that an object is shown and hidden along with the menu state it follows. A test adds
 * items, steps the world so that they take the current state, then changes the shared MenuState
 * and reads the active flag or the call counts. Changes reach the items within SetState, so no
 * step is needed before a check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "flow/MenuState.h"
#include "support/Authoring.h"
#include "support/TestWorld.h"
#include "ui/MenuStateItem.h"

namespace skystack {
namespace {

using Menu = MenuState::State;

/// Counts the calls the state test makes through the object.
class CountingItem : public MenuStateItem {
    SKY_TYPE(CountingItem)
  public:
    int shows = 0;
    int hides = 0;
    // Hands on to the base after counting, because the tests also read whether the object really
    // became active.
    void Show() override {
        ++shows;
        MenuStateItem::Show();
    }
    void Hide() override {
        ++hides;
        MenuStateItem::Hide();
    }
};
// Inheriting the base fields lets AddItem author `_showOnStates` by name on this type too.
SKY_DEFINE_TYPE(CountingItem) { fields.Inherit<MenuStateItem>(); }

class MenuStateItemTest : public ::testing::Test {
  protected:
    MenuStateItemTest() { menu = world.Create("MenuState")->AddComponent<MenuState>(); }

    // Fills the fields before the next step, so the item's first frame already sees them. Further
    // states are given by their names as text.
    CountingItem* AddItem(Menu showOn, const std::vector<std::string>& more = {}) {
        auto* item = world.Create("Item")->AddComponent<CountingItem>();
        item->menuState = menu;
        item->showOnState = showOn;
        sky::test::Author(*item).Set("_showOnStates", more);
        return item;
    }

    sky::test::TestWorld world;
    MenuState* menu = nullptr;
};

TEST_F(MenuStateItemTest, ShowsExactlyOnItsStates) {
    const std::vector<Menu> all = {Menu::LevelSeletor, Menu::Success, Menu::Fail, Menu::InLevel,
                                   Menu::None};
    struct Case {
        const char* name;
        Menu showOn;
        std::vector<std::string> more;
        std::vector<Menu> shownOn;
    };
    const std::vector<Case> cases = {
        {"one state", Menu::Success, {}, {Menu::Success}},
        {"three states",
         Menu::InLevel,
         {"Success", "Fail"},
         {Menu::InLevel, Menu::Success, Menu::Fail}},
        {"default first value", Menu::LevelSeletor, {}, {Menu::LevelSeletor}},
        {"repeated further state", Menu::Fail, {"Fail", "None"}, {Menu::Fail, Menu::None}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingItem* item = AddItem(c.showOn, c.more);
        world.Step();
        for (Menu state : all) {
            // Takes a detour through another state, because setting the current state again
            // notifies nobody. LevelSeletor is reached from None, the other states from
            // LevelSeletor.
            menu->SetState(Menu::LevelSeletor == state ? Menu::None : Menu::LevelSeletor);
            menu->SetState(state);
            const bool expected =
                std::find(c.shownOn.begin(), c.shownOn.end(), state) != c.shownOn.end();
            EXPECT_EQ(item->sceneObject().activeSelf(), expected)
                << "state " << static_cast<int>(state);
        }
        // Removes the item so that it does not follow the state changes of the next case.
        world.engine().DestroyImmediate(&item->sceneObject());
    }
}

// The state is set before the items exist, so they have no change to hear and must read it
// themselves, with one call each.
TEST_F(MenuStateItemTest, TakesTheCurrentStateInItsFirstFrame) {
    menu->SetState(Menu::Fail);
    CountingItem* shown = AddItem(Menu::Fail);
    CountingItem* hidden = AddItem(Menu::Success);
    world.Step();
    EXPECT_TRUE(shown->sceneObject().activeSelf());
    EXPECT_FALSE(hidden->sceneObject().activeSelf());
    EXPECT_EQ(shown->shows, 1);
    EXPECT_EQ(hidden->hides, 1);
}

TEST_F(MenuStateItemTest, RunsShowAgainOnAMoveBetweenTwoShowingStates) {
    CountingItem* item = AddItem(Menu::Success, {"Fail"});
    world.Step();
    menu->SetState(Menu::Success);
    menu->SetState(Menu::Fail);
    menu->SetState(Menu::Fail);  // no real change: no call
    // Two real changes give two calls, so the first frame must not have called Show.
    EXPECT_EQ(item->shows, 2);
    EXPECT_TRUE(item->sceneObject().activeSelf());
}

TEST_F(MenuStateItemTest, StopsFollowingOnceDestroyed) {
    CountingItem* item = AddItem(Menu::Success);
    world.Step();
    world.engine().DestroyImmediate(&item->sceneObject());
    menu->SetState(Menu::Success);
    // The destroyed item was the only subscriber, so a count of zero proves that it let go of the
    // event.
    EXPECT_EQ(menu->Changed.SubscriberCount(), 0u);
}

// Without a menu state there is nothing to follow: the item hides itself and logs one error.
TEST_F(MenuStateItemTest, ItemWithoutMenuStateStaysHiddenAndSaysWhy) {
    auto* item = world.Create("Orphan")->AddComponent<MenuStateItem>();
    world.Step();
    EXPECT_FALSE(item->sceneObject().activeSelf());
    EXPECT_EQ(world.log().Count(sky::Log::Level::Error, "has no menuState"), 1);
}

}  // namespace
}  // namespace skystack
