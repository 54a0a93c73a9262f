/*
 * Checks the message that names the level when play starts and runs an intro animation. The tests
 * give the level creator a level, change the menu state and read the text and the animation
 * straight after, as the message reacts within the state change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/MenuState.h"
#include "levels/LevelCreator.h"
#include "levels/LevelData.h"
#include "platform/anim/SimpleAnimation.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UIText.h"
#include "support/Authoring.h"
#include "support/TestWorld.h"
#include "ui/StartMessage.h"

namespace skystack {
namespace {

using Menu = MenuState::State;

class StartMessageTest : public ::testing::Test {
  protected:
    StartMessageTest() {
        menu = world.Create("MenuState")->AddComponent<MenuState>();
        // Dormant, so it builds nothing: the message only reads its level.
        sky::SceneObject* creatorObject = world.Create("LevelCreator");
        creatorObject->SetActive(false);
        creator = creatorObject->AddComponent<LevelCreator>();

        sky::SceneObject* object = world.Create("StartMessage");
        intro = object->AddComponent<sky::SimpleAnimation>();
        // With automatic play off, a playing intro can only have been started by the message.
        intro->playAutomatically = false;
        intro->clip.length = 2.0f;
        text = world.Create("Text", object)->AddComponent<sky::UIText>();
        message = object->AddComponent<StartMessage>();
        message->menuState = menu;
        message->showOnState = Menu::InLevel;
        // Success is a second showing state, so a test can move between two states that both show
        // the message.
        sky::test::Author(*message)
            .Set("_showOnStates", {"Success"})
            .Ref("_text", text)
            .Ref("_levelCreator", creator);
        world.Step();
    }

    sky::test::TestWorld world;
    MenuState* menu = nullptr;
    LevelCreator* creator = nullptr;
    sky::SimpleAnimation* intro = nullptr;
    sky::UIText* text = nullptr;
    StartMessage* message = nullptr;
};

TEST_F(StartMessageTest, ShowsTheLevelNameWithSpacesForUnderscores) {
    struct Case {
        const char* assetName;
        const char* shown;
    };
    // The folders up to the last slash are dropped and each underscore becomes one space, with no
    // trimming: "__Edge_" keeps two spaces in front and one behind.
    const std::vector<Case> cases = {
        {"levels/Sky_Garden_2", "Sky Garden 2"},
        {"Plain", "Plain"},
        {"levels/__Edge_", "  Edge "},
        {"worlds/one/Two_Three", "Two Three"},
    };
    for (const Case& c : cases) {
        LevelData level;
        level.assetName = c.assetName;
        creator->levelData = &level;
        menu->SetState(Menu::InLevel);
        EXPECT_EQ(text->text, c.shown) << c.assetName;
        // Leaves the showing state, so that InLevel is a real change again for the next case.
        menu->SetState(Menu::LevelSeletor);
    }
}

TEST_F(StartMessageTest, WithoutALevelShowsNothingAndStillPlaysTheIntro) {
    // Old text shows whether the message clears it or merely leaves it alone.
    text->text = "stale";
    menu->SetState(Menu::InLevel);
    EXPECT_EQ(text->text, "");
    EXPECT_TRUE(intro->isPlaying());
}

TEST_F(StartMessageTest, MovingBetweenTwoShowingStatesReadsTheNameAndPlaysAgain) {
    LevelData first;
    first.assetName = "First_Level";
    creator->levelData = &first;
    menu->SetState(Menu::InLevel);
    // Thirty frames are about half a second, well inside the clip of two seconds, so the intro is
    // still under way.
    world.Step(30);
    EXPECT_GT(intro->time(), 0.3f);

    LevelData second;
    second.assetName = "Second_Level";
    creator->levelData = &second;
    menu->SetState(Menu::Success);
    EXPECT_EQ(text->text, "Second Level");
    EXPECT_TRUE(intro->isPlaying());
    // A time of zero proves a restart; an intro that simply went on would stand near 0.5.
    EXPECT_EQ(intro->time(), 0.0f);
    // `second` is gone before the fixture's world is torn down, so the creator must not keep
    // pointing to it.
    creator->levelData = nullptr;
}

}  // namespace
}  // namespace skystack
