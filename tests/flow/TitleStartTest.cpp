/*
 * Builds a title object with a scene loader wired into it, steps a scripted world frame by frame,
 * and asks the scene manager whether the target scene has arrived. One test opens the game with a
 * key press. The other lets the title's own timer run out, then shows that a second title in the
 * same run does not open by itself.
 */
#include <gtest/gtest.h>

#include "flow/TitleStart.h"
#include "framework/SceneLoader.h"
#include "platform/content/SceneManager.h"
#include "platform/input/ScriptedInput.h"
#include "support/Authoring.h"
#include "support/TestContent.h"

namespace skystack {
namespace {

class TitleStartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto scenes = world.dataDir() / "content" / "scenes";
        sky::test::WriteTestFile(scenes / "Next.scene.json", R"({ "objects": [] })");
        sky::test::WriteTestFile(scenes / "Before.scene.json", R"({ "objects": [] })");
        sky::test::AddTestContent(world, world.dataDir() / "content");
        world.input();
    }
    /// A title whose loader adds `scene`, opening by itself after half a second.
    TitleStart& MakeTitle(const char* scene = "Next") {
        sky::SceneObject* object = world.Create("Title");
        // Kept inactive until the loader and the delay are set, so the components wake with their
        // settings complete.
        object->SetActive(false);
        auto* loader = object->AddComponent<SceneLoader>();
        // With no start function the loader does nothing by itself, so a load in these tests comes
        // from the title.
        sky::test::Author(*loader)
            .Set("_level", {{"name", scene}})
            .Set("_function", "None")
            .Set("_mode", "Additive");
        auto* start = object->AddComponent<TitleStart>();
        start->loader = loader;
        start->autoStartSeconds = 0.5f;
        object->SetActive(true);
        return *start;
    }
    static bool Loaded(const char* scene) {
        return sky::SceneManager::GetSceneByName(scene) != nullptr;
    }

    sky::test::TestWorld world;
};

TEST_F(TitleStartTest, SpaceOpensTheGameAtOnce) {
    MakeTitle();
    world.Step(3);
    // Nothing has loaded before the key, so the load below is due to Space.
    EXPECT_FALSE(Loaded("Next"));
    world.input().PressKey(world.input().nextFrame(), sky::Key::Space);
    world.Step();
    EXPECT_TRUE(Loaded("Next"));
}

TEST_F(TitleStartTest, WaitingOpensTheGameOnlyOnTheRunsFirstTitle) {
    MakeTitle();
    world.StepSeconds(0.4f);
    EXPECT_FALSE(Loaded("Next"));
    // 0.4 s plus 0.2 s makes 0.6 s, past the 0.5 s delay.
    world.StepSeconds(0.2f);
    EXPECT_TRUE(Loaded("Next")) << "the first title opens the game by itself";

    // Back on the title after the game: it waits for the player.
    MakeTitle("Before");
    // Four times the delay, so a running timer would have fired.
    world.StepSeconds(2.0f);
    EXPECT_FALSE(Loaded("Before"));
}

}  // namespace
}  // namespace skystack
