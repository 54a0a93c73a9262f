/*
 * Plays the Level fixture scene from its level selector through a win, a retry, a death and a
 * second retry, driven by pointer and key events. The fixture loads the scene, steps once and
 * looks up the objects; the drop helper then steps the world until a condition holds. The stages
 * depend on their order, since the win time and block counts taken early are compared with stored
 * preferences and background towers after later attempts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "flow/Character.h"
#include "flow/GameController.h"
#include "flow/GameState.h"
#include "flow/MenuState.h"
#include "levels/LevelData.h"
#include "platform/content/DataAssets.h"
#include "platform/content/Preferences.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "support/PlayWorld.h"
#include "support/TestContent.h"
#include "tower/BackgroundTower.h"
#include "tower/DropItem.h"
#include "tower/Tower.h"

namespace skystack {
namespace {

using Menu = MenuState::State;

/// The Level fixture scene played through its input, as a player would.
class LevelFlowTest : public ::testing::Test {
  protected:
    LevelFlowTest() {
        sky::test::AddTestContent(world, test::FlowFixtureRoot());
        EXPECT_NE(sky::SceneManager::LoadScene("Level"), nullptr);
        // The first frame runs before the log is counted, so the checks below cover both the load
        // and the first-frame work.
        world.Step();
        controller = sky::Find<GameController>();
        menu = sky::Find<MenuState>();
        character = sky::Find<Character>();
        tower = sky::Find<Tower>();
        EXPECT_EQ(world.log().Count(sky::Log::Level::Warning), 0) << "the scene loads cleanly";
        EXPECT_EQ(world.log().Count(sky::Log::Level::Error), 0);
    }

    float CharacterY() const { return character->transform().position().y; }
    /// Points at world x `x` and holds the drop key until `until` says stop (or `maxFrames`).
    template <class Until>
    void HoldDropAt(float x, Until until, int maxFrames = 600) {
        // Only the x of the converted point is used; the pointer stays at screen height 400
        // wherever the camera has climbed.
        input.Push(sky::InputEvent::PointerMove(
            {sky::Camera::main()->WorldToScreenPoint({x, 0.0f, 0.0f}).x, 400.0f}));
        input.Push(sky::InputEvent::KeyDown(sky::Key::Space));
        // The condition is tested before each step, so one that already holds costs no frame.
        // Running out of frames ends the loop quietly, which is why callers check the menu state
        // afterwards.
        for (int i = 0; i < maxFrames && !until(); ++i) world.Step();
        input.Push(sky::InputEvent::KeyUp(sky::Key::Space));
        // This frame follows the release, so the next hold starts from a key that is up.
        world.Step();
    }
    std::vector<DropItem*> Blocks() const { return tower->ConnectedItems(); }

    sky::test::TestWorld world;
    // Bound to the world's own input, so `world` has to be declared above it.
    sky::ScriptedInput& input = world.input();
    GameController* controller = nullptr;
    MenuState* menu = nullptr;
    Character* character = nullptr;
    Tower* tower = nullptr;
};

TEST_F(LevelFlowTest, ClimbToTheFinishThenDieOnTheSawThenRetry) {
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(menu->GetState(), Menu::LevelSeletor);
    LevelData* level = sky::DataAssets::Find<LevelData>("levels/Climb");
    controller->LoadLevel(level);
    ASSERT_EQ(menu->GetState(), Menu::InLevel);

    // Away from the saw the character climbs one block at a time up to the finish at 13.
    std::vector<float> heights;
    // Records a height only when it differs from the last one, so frames spent standing still add
    // nothing. Waiting for the first block keeps the start height of 0.3 out of the list.
    HoldDropAt(-2.0f, [&] {
        if (!Blocks().empty() && (heights.empty() || heights.back() != CharacterY()))
            heights.push_back(CharacterY());
        return menu->GetState() != Menu::InLevel;
    });
    ASSERT_EQ(menu->GetState(), Menu::Success);
    ASSERT_GE(heights.size(), 13u);
    // Entry 0 must be 1.3 and entry 12 must be 13.3, so a skipped block or a height caught between
    // two blocks fails here.
    for (size_t i = 0; i < heights.size(); ++i)
        EXPECT_NEAR(heights[i], static_cast<float>(i + 1) + 0.3f, 1e-4f);
    EXPECT_EQ(sky::Preferences::GetInt("levels_completed__levels/Climb"), 1);
    const float winTime = controller->GetLevelTime();
    EXPECT_GT(winTime, 1.0f);
    EXPECT_FLOAT_EQ(sky::Preferences::GetFloat("levels_time__levels/Climb"), winTime);
    // Taken before the retry, which empties the tower's list of connected blocks.
    const size_t winBlocks = Blocks().size();

    // Under the saw, 4 above the first segment's start, the climb ends in a collapse.
    controller->Retry();
    EXPECT_EQ(tower->BackgroundTowers().size(), 1u);
    HoldDropAt(3.0f, [&] { return menu->GetState() != Menu::InLevel; });
    ASSERT_EQ(menu->GetState(), Menu::Fail);
    EXPECT_TRUE(character->HasDied());
    EXPECT_LT(CharacterY(), 13.0f);
    const std::vector<DropItem*> fallen = Blocks();
    ASSERT_FALSE(fallen.empty());
    for (DropItem* block : fallen) EXPECT_FALSE(block->IsFrozen());
    const float deathTime = controller->GetLevelTime();
    world.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(controller->GetLevelTime(), deathTime) << "the time stops with the death";
    // The failed attempt must leave the stored time of the win as it was.
    EXPECT_FLOAT_EQ(sky::Preferences::GetFloat("levels_time__levels/Climb"), winTime);

    // The retry leaves the collapsed attempt behind as the newest background tower.
    const size_t deathBlocks = fallen.size();
    controller->Retry();
    world.Step();
    const std::vector<BackgroundTower*> towers = tower->BackgroundTowers();
    ASSERT_EQ(towers.size(), 2u);
    // Newest first: index 0 is the collapse and index 1 the win.
    EXPECT_EQ(towers[0]->positions.size(), deathBlocks);
    EXPECT_EQ(towers[1]->positions.size(), winBlocks);
    // The recorded x is still the drop x of 3, although the blocks had come loose.
    for (const sky::Vector2& p : towers[0]->positions) EXPECT_NEAR(p.x, 3.0f, 1e-3f);
    EXPECT_TRUE(Blocks().empty());
    EXPECT_FALSE(character->HasDied());
    EXPECT_FLOAT_EQ(CharacterY(), 0.3f);
}

}  // namespace
}  // namespace skystack
