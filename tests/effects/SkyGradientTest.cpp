/*
 * Checks that loading a level gives the background camera the colour of the level's world and
 * shows only that world's scenery. The fixture wires controller, camera, gradient and three
 * scenery objects; each test fills the gradient's scenery list and then plays levels, and the
 * world's place in the collection picks the entry.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "effects/SkyGradient.h"
#include "flow/GameController.h"
#include "flow/GameState.h"
#include "flow/MenuState.h"
#include "levels/LevelData.h"
#include "levels/WorldDataCollection.h"
#include "platform/content/DataAssets.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "support/Authoring.h"
#include "support/TestContent.h"

namespace skystack {
namespace {

// One distinct colour per world, so the background tells which index was chosen.
const sky::Color kBottoms[] = {
    {1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}};

/// A background camera with a SkyGradient over the level fixtures' three worlds (World1 holds
/// Chain and Second, World2 Second and Third), and one scenery object per world.
class SkyGradientTest : public ::testing::Test {
  protected:
    SkyGradientTest() {
        // Content comes first: the Find calls below and in Play look up the assets it provides.
        sky::test::AddTestContent(world, std::filesystem::path(SKYSTACK_TEST_FIXTURES) / "levels");
        auto* state = world.Create("GameState")->AddComponent<GameState>();
        world.Create("MenuState")->AddComponent<MenuState>();
        controller = world.Create("GameController")->AddComponent<GameController>();
        controller->gameState = state;
        sky::SceneObject* camera = world.Create("BackgroundCamera");
        background = camera->AddComponent<sky::Camera>();
        gradient = camera->AddComponent<SkyGradient>();
        gradient->gameController = controller;
        gradient->worlds = sky::DataAssets::Find<WorldDataCollection>("levels/Worlds");
        gradient->bottomColors.assign(std::begin(kBottoms), std::end(kBottoms));
        gradient->topColors = gradient->bottomColors;
        for (const char* name : {"Scenery1", "Scenery2", "Scenery3"})
            scenery.push_back(world.Create(name));
    }
    void Play(const char* level) {
        controller->LoadLevel(sky::DataAssets::Find<LevelData>(level));
        // One frame is run so that the gradient has reacted before a test looks at it.
        world.Step();
    }
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const sky::SceneObject* object : scenery) shown.push_back(object->activeSelf());
        return shown;
    }

    sky::test::TestWorld world;
    GameController* controller = nullptr;
    sky::Camera* background = nullptr;
    SkyGradient* gradient = nullptr;
    std::vector<sky::SceneObject*> scenery;
};

TEST_F(SkyGradientTest, ShowsOnlyTheSceneryOfTheWorldBeingPlayed) {
    gradient->scenery.assign(scenery.begin(), scenery.end());
    // Third belongs only to World2, index 1, and Chain only to World1, index 0. Second is in both,
    // so by itself it would not settle the world.
    Play("levels/Third");
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(background->backgroundColor, kBottoms[1]);

    Play("levels/Chain");
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(background->backgroundColor, kBottoms[0]);
}

TEST_F(SkyGradientTest, WorldsPastTheLastSceneryKeepTheLastAndMissingEntriesAreSkipped) {
    gradient->scenery = {nullptr, scenery[0]};
    // Hidden first, so that being active afterwards shows the gradient switched it on.
    scenery[0]->SetActive(false);
    Play("levels/Third");
    EXPECT_TRUE(scenery[0]->activeSelf()) << "World2 is the second entry";

    // World2 has index 1 but the list ends at 0, so the last entry is used and must not be hidden.
    gradient->scenery = {scenery[0]};
    Play("levels/Third");
    EXPECT_TRUE(scenery[0]->activeSelf()) << "one entry serves every world";
}

}  // namespace
}  // namespace skystack
