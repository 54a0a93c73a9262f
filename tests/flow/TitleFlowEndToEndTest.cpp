/*
 * Walks between the bundled Title and Game scenes with clicks and keys, checking that a screen
 * transition covers each change and clears afterwards. Every move follows one path: an input
 * starts the closing transition, the other scene loads, and the new scene opens with a transition
 * of its own. Objects are looked up again after each change, because they belong to the scene that
 * was loaded at the time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "effects/CameraShaderTransition.h"
#include "flow/TitleStart.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/RectTransform.h"
#include "support/PlayerSession.h"
#include "ui/BackToTitle.h"
#include "ui/MenuButton.h"
#include "ui/WorldButton.h"
#include "ui/WorldSelector.h"

namespace skystack {
namespace {

// The bundled title and game scenes played with a pointer, drawn through GL.
class TitleFlowEndToEndTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        // When the session can't open, the tests are skipped with the reason instead of failing.
        if (!session.Open(SKYSTACK_CONTENT_DIR, "Title", why)) GTEST_SKIP() << why;
    }
    static bool Loaded(const char* scene) {
        return sky::SceneManager::GetSceneByName(scene) != nullptr;
    }
    /// Steps until `scene` is the only one loaded, giving a background read its time.
    bool StepUntilOnly(const char* scene, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            // The name alone is not enough, since the scene being left may still be loaded beside
            // the new one.
            if (Loaded(scene) && sky::SceneManager::SceneCount() == 1) return true;
            // Steps advance the game's frames but not the real time a background read takes;
            // without the pause the limit could run out before the read is done.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            session.Step();
        }
        return false;
    }
    /// The transition of the loaded scene, and whether it shows a screen part-covered.
    static CameraShaderTransition* Transition() { return sky::Find<CameraShaderTransition>(); }
    static bool PartCovered() {
        const CameraShaderTransition* transition = Transition();
        // A ratio of 0 is clear and 1 is fully covered, so both ends are left out. The camera has
        // to be enabled too, because without it the transition draws nothing.
        return transition != nullptr && transition->ratio > 0.0f && transition->ratio < 1.0f &&
               transition->targetCamera->enabled();
    }

    sky::test::PlayerSession session;
};

TEST_F(TitleFlowEndToEndTest, ATapGoesThroughTheShutterToTheWorldMenuAndBackReturnsToTheTitle) {
    ASSERT_NE(sky::Find<TitleStart>(), nullptr);
    session.Step(60);  // a player looks at the title first
    ASSERT_TRUE(Loaded("Title"));
    ASSERT_FALSE(Transition()->targetCamera->enabled()) << "a clear transition draws nothing";
    sky::SceneObject* sound = sky::Engine::Current().FindObject("Canvas/MuteColumn/Mute");
    ASSERT_NE(sound, nullptr);
    session.Click(*sound->GetComponent<sky::RectTransform>());
    // A tap to play shows the shutter after 8 steps, so 20 are enough to reveal one started by
    // mistake.
    session.Step(20);
    EXPECT_FALSE(Transition()->targetCamera->enabled()) << "the SOUND button is not a tap to play";

    sky::ScriptedInput& input = session.world().input();
    input.Click(input.nextFrame(), {270.0f, 480.0f}, 1);
    session.Step(8);
    EXPECT_TRUE(PartCovered()) << "the shutter is closing";
    EXPECT_TRUE(Loaded("Title")) << "the game loads only behind a covered screen";
    ASSERT_TRUE(StepUntilOnly("Game"));

    // The game scene opens by itself with its own transition.
    session.Step();
    // One frame after the load the screen may still be fully covered, which PartCovered does not
    // accept.
    EXPECT_TRUE(PartCovered() || Transition()->ratio == 1.0f);
    session.Step(16);
    // Compared exactly: an opened transition must rest at 0, not merely near it.
    EXPECT_EQ(Transition()->ratio, 0.0f);
    EXPECT_FALSE(Transition()->targetCamera->enabled());
    auto* back = sky::Find<BackToTitle>();
    ASSERT_NE(back, nullptr);
    auto* backButton = back->button.Get();
    ASSERT_NE(backButton, nullptr);
    auto* worlds = sky::Find<WorldSelector>();
    ASSERT_NE(worlds, nullptr) << "the world menu shows";
    EXPECT_TRUE(session.ShowsOnScreen(*backButton));

    session.Click(*backButton);
    session.Step(6);
    EXPECT_TRUE(PartCovered()) << "the wheel is closing";
    ASSERT_TRUE(StepUntilOnly("Title"));
    session.Step();
    EXPECT_NE(sky::Find<TitleStart>(), nullptr);
    session.Step(16);
    EXPECT_EQ(Transition()->ratio, 0.0f) << "the title opens by itself";
}

TEST_F(TitleFlowEndToEndTest, TheBackKeyLeavesTheWorldMenuButNotTheLevelMenu) {
    sky::ScriptedInput& input = session.world().input();
    input.PressKey(input.nextFrame(), sky::Key::Space, 1);
    ASSERT_TRUE(StepUntilOnly("Game"));
    // Gives the opening transition time to finish before the first click.
    session.Step(20);
    auto* worlds = sky::Find<WorldSelector>();
    ASSERT_NE(worlds, nullptr);

    session.Click(*sky::Find<WorldButton>());  // opens its level menu
    // Find no longer returns the world menu once the level menu is open, so null stands for "not
    // showing" here.
    ASSERT_EQ(sky::Find<WorldSelector>(), nullptr);
    input.PressKey(input.nextFrame(), sky::Key::Escape, 1);
    // A closing wheel shows within 6 steps, so 30 leave ample time for a wrongly accepted key to
    // act.
    session.Step(30);
    EXPECT_EQ(sky::SceneManager::GetSceneByName("Title"), nullptr);
    EXPECT_FALSE(sky::Find<BackToTitle>()->button->sceneObject().activeSelf())
        << "the level menu has a BACK of its own";

    sky::SceneObject* levelBack =
        sky::Engine::Current().FindObject("Canvas/Menu/LevelSelector/Back");
    ASSERT_NE(levelBack, nullptr);
    session.Click(*levelBack->GetComponent<MenuButton>());
    // Back in the world menu, the same key must now work, which shows that the open menu decides
    // and not the key press.
    ASSERT_NE(sky::Find<WorldSelector>(), nullptr);
    input.PressKey(input.nextFrame(), sky::Key::Escape, 1);
    EXPECT_TRUE(StepUntilOnly("Title")) << "from the world menu the back key goes to the title";
}

}  // namespace
}  // namespace skystack
