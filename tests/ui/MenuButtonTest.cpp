/*
 * Checks the two things a menu button does: passing a click on to its subscribers and writing its
 * caption. Clicks are sent straight to the component's hook, so no canvas, pointer or screen
 * position is involved. Captions are looked up among the active texts at the time of the call, so
 * the tests change the hierarchy between calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/UIText.h"
#include "support/TestWorld.h"
#include "ui/MenuButton.h"

namespace skystack {
namespace {

using sky::SceneObject;
using sky::UIText;

class MenuButtonTest : public ::testing::Test {
  protected:
    UIText* AddText(SceneObject* object) { return object->AddComponent<UIText>(); }
    sky::test::TestWorld world;
};

TEST_F(MenuButtonTest, ClickRaisesOnClickWithTheButton) {
    auto* button = world.Create("Button")->AddComponent<MenuButton>();
    std::vector<MenuButton*> clicked;
    button->OnClick.Subscribe([&clicked](MenuButton& b) { clicked.push_back(&b); });
    sky::HookDispatch::PointerClick(*button);
    EXPECT_EQ(clicked, std::vector<MenuButton*>{button});
}

TEST_F(MenuButtonTest, ClickWithoutSubscribersIsHarmlessAndSilent) {
    auto* button = world.Create("Button")->AddComponent<MenuButton>();
    sky::HookDispatch::PointerClick(*button);
    EXPECT_TRUE(world.log().lines().empty());
}

// The hidden text comes first among the children but is skipped, and Deep wins over Later because
// its branch is searched to the bottom first.
TEST_F(MenuButtonTest, SetTextWritesTheFirstActiveTextSelfFirstThenDepthFirst) {
    SceneObject* root = world.Create("Button");
    auto* button = root->AddComponent<MenuButton>();
    SceneObject* hidden = world.Create("Hidden", root);
    UIText* hiddenText = AddText(hidden);
    hidden->SetActive(false);
    SceneObject* branch = world.Create("Branch", root);
    UIText* deep = AddText(world.Create("Deep", branch));
    UIText* later = AddText(world.Create("Later", root));

    button->SetText("7");
    EXPECT_EQ(deep->text, "7");
    EXPECT_EQ(hiddenText->text, "");
    EXPECT_EQ(later->text, "");

    // Added last, yet the button's own text is now chosen before those of its children, and Deep
    // keeps its 7.
    UIText* own = AddText(root);
    button->SetText("8");
    EXPECT_EQ(own->text, "8");
    EXPECT_EQ(deep->text, "7");
}

TEST_F(MenuButtonTest, SetTextDoesNothingWithoutATextOrInAHiddenMenu) {
    SceneObject* menu = world.Create("Menu");
    SceneObject* root = world.Create("Button", menu);
    auto* button = root->AddComponent<MenuButton>();
    button->SetText("1");  // no text anywhere: nothing happens

    UIText* caption = AddText(world.Create("Caption", root));
    // The caption itself stays switched on, but a hidden parent makes it inactive, so the 2 is
    // dropped and not applied when the menu returns.
    menu->SetActive(false);
    button->SetText("2");
    EXPECT_EQ(caption->text, "");
    menu->SetActive(true);
    button->SetText("3");
    EXPECT_EQ(caption->text, "3");
}

}  // namespace
}  // namespace skystack
