/*
 * Checks how a level segment finds its start and end positions and announces its completion. The
 * positions come from child objects named "Start" and "End", read in world space at the time of
 * the call, with the segment's own position as the fallback. Completion is a one-way latch that
 * raises its event the first time only.
 */
#include <gtest/gtest.h>

#include <memory>

#include "levels/LevelSegment.h"
#include "support/TestWorld.h"

namespace skystack {
namespace {

class LevelSegmentTest : public ::testing::Test {
  protected:
    /// A segment at (2, 10) with markers 1 below and 7 above its origin.
    LevelSegment* MakeSegment() {
        auto* root = world.Create("Segment");
        root->transform().SetPosition({2.0f, 10.0f, 0.0f});
        world.Create("Start", root)->transform().SetLocalPosition({0.0f, -1.0f, 0.0f});
        world.Create("End", root)->transform().SetLocalPosition({0.0f, 7.0f, 0.0f});
        return root->AddComponent<LevelSegment>();
    }
    sky::test::TestWorld world;
};

TEST_F(LevelSegmentTest, MarkersGiveWorldPositions) {
    LevelSegment* segment = MakeSegment();
    // The root's y of 10 plus the local offsets: 10 - 1 = 9 for the start and 10 + 7 = 17 for the
    // end.
    EXPECT_EQ(segment->getStartPos(), (sky::Vector3{2.0f, 9.0f, 0.0f}));
    EXPECT_EQ(segment->getEndPos(), (sky::Vector3{2.0f, 17.0f, 0.0f}));
    // Moving the segment after its markers were read shows that positions are not cached: 17 + 1 =
    // 18.
    segment->transform().Translate({1.0f, 1.0f, 0.0f});
    EXPECT_EQ(segment->getEndPos(), (sky::Vector3{3.0f, 18.0f, 0.0f}));
    EXPECT_TRUE(segment->HasMarkers());
}

TEST_F(LevelSegmentTest, ADestroyedMarkerIsLookedUpAgainByName) {
    LevelSegment* segment = MakeSegment();
    sky::SceneObject* root = &segment->sceneObject();
    // Start is still there, so HasMarkers needs both markers to be true.
    world.engine().DestroyImmediate(root->FindChild("End"));
    EXPECT_FALSE(segment->HasMarkers());
    EXPECT_EQ(segment->getEndPos(), root->transform().position()) << "no marker: its own position";
    world.Create("End", root)->transform().SetLocalPosition({0.0f, 3.0f, 0.0f});
    // The new marker is picked up without telling the segment: 10 + 3 = 13.
    EXPECT_EQ(segment->getEndPos(), (sky::Vector3{2.0f, 13.0f, 0.0f}));
}

TEST_F(LevelSegmentTest, MarkersOnlyCountAsDirectChildren) {
    auto* root = world.Create("Segment");
    // Start is a grandchild of the segment here. End is a direct child, so only the depth of Start
    // can make the check fail.
    world.Create("Start", world.Create("Deep", root));
    world.Create("End", root);
    EXPECT_FALSE(root->AddComponent<LevelSegment>()->HasMarkers());
}

TEST_F(LevelSegmentTest, CompletedIsRaisedOnce) {
    LevelSegment* segment = MakeSegment();
    int raised = 0;
    segment->Completed.Subscribe([&raised] { ++raised; });
    EXPECT_FALSE(segment->WasCompleted());
    segment->SegmentCompleted();
    // The repeated call must not raise the event again, or subscribers would handle one segment
    // twice.
    segment->SegmentCompleted();
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(segment->WasCompleted());
}

}  // namespace
}  // namespace skystack
