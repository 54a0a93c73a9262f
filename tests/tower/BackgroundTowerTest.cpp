/*
 * Checks the brick copies of earlier attempts that a retry leaves behind the tower. An attempt
 * drops blocks one frame apart, ends play with TouchedDanger and then calls Retry; that order
 * matters, because a retry during play builds nothing and keeps the recorded positions for later.
 * The results are read from the tower's newest-first list, and from an engine-wide search where
 * destroyed objects must be gone too.
 */
#include <gtest/gtest.h>

#include <vector>

#include "flow/GameController.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "support/Authoring.h"
#include "support/PlayWorld.h"
#include "tower/BackgroundTower.h"
#include "tower/DropItem.h"
#include "tower/Tower.h"

namespace skystack {
namespace {

// The fixture tower fades from opaque red (newest) to transparent blue.
const sky::Color kStart{1.0f, 0.0f, 0.0f, 1.0f};
const sky::Color kEnd{0.0f, 0.0f, 1.0f, 0.0f};

class BackgroundTowerTest : public ::testing::Test {
  protected:
    BackgroundTowerTest() {
        play.world.Step();
        play.controller->LoadLevel(test::PlayWorld::Level("levels/Short"));
    }

    /// Drops `count` blocks on the tower at `x`, then dies and retries.
    void AttemptWithBlocks(int count, float x = 0.0f) {
        for (int i = 0; i < count; ++i) {
            play.SpawnBlock({x, 9.0f, 0.0f});
            // A block connects in its own first frame, so one step per block lets the next one
            // land on top of it.
            play.world.Step();
        }
        // Play has to end before the retry. Without this call the retry starts no new play period
        // and leaves no background tower.
        play.controller->TouchedDanger();
        play.controller->Retry();
        play.world.Step();
    }
    // The bricks are expected in the order the blocks were recorded, lowest first; the position
    // checks by index rely on it.
    static std::vector<sky::SpriteRenderer*> Bricks(const BackgroundTower& tower) {
        return tower.sceneObject().GetComponentsInChildren<sky::SpriteRenderer>();
    }
    static int Order(const BackgroundTower& tower) {
        return tower.GetComponent<sky::SortingGroup>()->sortingOrder;
    }

    test::PlayWorld play;
};

TEST_F(BackgroundTowerTest, ARetryLeavesTheLastAttemptBehindAsBricks) {
    AttemptWithBlocks(3, 1.5f);
    const std::vector<BackgroundTower*> towers = play.tower->BackgroundTowers();
    ASSERT_EQ(towers.size(), 1u);
    const std::vector<sky::SpriteRenderer*> bricks = Bricks(*towers[0]);
    ASSERT_EQ(bricks.size(), 3u);
    for (size_t i = 0; i < bricks.size(); ++i) {
        EXPECT_EQ(bricks[i]->transform().position(),
                  (sky::Vector3{1.5f, 1.0f + static_cast<float>(i), 0.0f}));
        EXPECT_EQ(bricks[i]->color, kStart);
    }
    EXPECT_EQ(Order(*towers[0]), -60);
    // The retry hands the recorded positions over to the background tower, so the new attempt
    // starts with an empty record.
    EXPECT_TRUE(play.tower->RecordedPositions().empty());
}

TEST_F(BackgroundTowerTest, NewestInFrontAndAtMostFourFadingTowardsTheEndColour) {
    // Five retries; the second attempt drops nothing but still takes its place.
    const int blocks[] = {1, 0, 2, 3, 4};
    // The first attempt, with one block, is the one pushed out. The others remain with 4, 3, 2 and
    // 0 bricks, so an empty attempt still pushes older ones back.
    for (int count : blocks) AttemptWithBlocks(count);
    const std::vector<BackgroundTower*> towers = play.tower->BackgroundTowers();
    ASSERT_EQ(towers.size(), 4u) << "the oldest was destroyed";
    const std::vector<size_t> brickCounts = {4, 3, 2, 0};  // newest first
    for (size_t i = 0; i < towers.size(); ++i) {
        // Each older tower sorts one step further back: -60, -61, -62, -63.
        EXPECT_EQ(Order(*towers[i]), -60 - static_cast<int>(i));
        const std::vector<sky::SpriteRenderer*> bricks = Bricks(*towers[i]);
        ASSERT_EQ(bricks.size(), brickCounts[i]) << i;
        // The fade moves a quarter of the way per tower. The oldest, i = 3, gets 0.75 and so
        // {0.25, 0, 0.75, 0.25}: still faintly visible, as the end colour itself is not reached.
        const sky::Color expected = sky::Color::Lerp(kStart, kEnd, 0.25f * static_cast<float>(i));
        for (sky::SpriteRenderer* brick : bricks) EXPECT_EQ(brick->color, expected) << i;
    }
    play.world.Step();
    EXPECT_EQ(sky::FindAll<BackgroundTower>().size(), 4u);
}

TEST_F(BackgroundTowerTest, BlocksCleanedUpDuringTheAttemptStillAppear) {
    play.SpawnBlock({0.0f, 9.0f, 0.0f});
    play.world.Step();
    // Blocks are cleaned up 15 below the camera. With the camera at 30 that line is at 15, far
    // above the block at 1.
    play.camera->transform().SetPosition({0.0f, 30.0f, -10.0f});
    play.world.Step(2);
    ASSERT_TRUE(play.tower->ConnectedItems().empty());
    play.controller->TouchedDanger();
    play.controller->Retry();
    ASSERT_EQ(play.tower->BackgroundTowers().size(), 1u);
    // The brick comes from the recorded position, which outlives the block itself.
    EXPECT_EQ(Bricks(*play.tower->BackgroundTowers()[0]).size(), 1u);
}

TEST_F(BackgroundTowerTest, ARetryWhilePlayingBuildsNoneAndTheNextOneTakesBothAttempts) {
    play.SpawnBlock({0.0f, 9.0f, 0.0f});
    play.world.Step();
    play.controller->Retry();  // still playing: no new play period
    play.world.Step();
    EXPECT_TRUE(play.tower->BackgroundTowers().empty());
    AttemptWithBlocks(2);
    ASSERT_EQ(play.tower->BackgroundTowers().size(), 1u);
    // One block from before the ignored retry plus two from this attempt make three bricks.
    EXPECT_EQ(Bricks(*play.tower->BackgroundTowers()[0]).size(), 3u);
}

TEST_F(BackgroundTowerTest, LoadingALevelRemovesThemAll) {
    AttemptWithBlocks(1);
    AttemptWithBlocks(1);
    play.controller->TouchedDanger();
    play.controller->LoadLevel(test::PlayWorld::Level("levels/Climb"));
    // The list is empty at once, while the objects are only looked for after the next step.
    EXPECT_TRUE(play.tower->BackgroundTowers().empty());
    play.world.Step();
    EXPECT_TRUE(sky::FindAll<BackgroundTower>().empty());
    EXPECT_TRUE(play.tower->RecordedPositions().empty());
}

TEST(BackgroundTowerColourTest, EqualStartAndEndColoursGiveOneColour) {
    test::PlayWorld play;
    const sky::Color grey{0.5f, 0.5f, 0.5f, 0.5f};
    // Both colours are set before the first frame and before any retry, so the towers built below
    // use them.
    sky::test::Author(*play.tower).Set("_backgroundTowerColorStart", {0.5f, 0.5f, 0.5f, 0.5f});
    sky::test::Author(*play.tower).Set("_backgroundTowerColorEnd", {0.5f, 0.5f, 0.5f, 0.5f});
    play.world.Step();
    play.controller->LoadLevel(test::PlayWorld::Level("levels/Short"));
    for (int i = 0; i < 3; ++i) {
        play.SpawnBlock({0.0f, 9.0f, 0.0f});
        play.world.Step();
        play.controller->TouchedDanger();
        play.controller->Retry();
    }
    for (BackgroundTower* tower : play.tower->BackgroundTowers()) {
        for (auto* brick : tower->sceneObject().GetComponentsInChildren<sky::SpriteRenderer>()) {
            EXPECT_EQ(brick->color, grey);
        }
    }
}

}  // namespace
}  // namespace skystack
