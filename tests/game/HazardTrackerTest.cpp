#include <gtest/gtest.h>

#include "game/HazardTracker.h"

namespace skystack {
namespace {

TEST(HazardTrackerTest, OrientedBoxesOverlapOnlyWhenNoAxisSeparatesThem) {
    const OrientedBox unit{{0.0f, 0.0f}, {0.5f, 0.5f}, 0.0f};
    const struct {
        OrientedBox other;
        bool overlaps;
    } cases[] = {
        {{{0.9f, 0.0f}, {0.5f, 0.5f}, 0.0f}, true},
        {{{1.1f, 0.0f}, {0.5f, 0.5f}, 0.0f}, false},
        // A bar turned 45 degrees reaches further along the diagonal than its axis-aligned box.
        {{{1.2f, 1.2f}, {1.5f, 0.1f}, sky::kPi / 4}, true},
        {{{1.2f, 1.2f}, {1.5f, 0.1f}, -sky::kPi / 4}, false},
        {{{0.0f, 3.0f}, {0.1f, 2.6f}, 0.0f}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(unit.Overlaps(c.other), c.overlaps)
            << c.other.centre.x << ", " << c.other.centre.y;
        EXPECT_EQ(c.other.Overlaps(unit), c.overlaps);
    }
}

TEST(HazardTrackerTest, PredictsFromObservedSpeedAccelerationAndTurning) {
    HazardTracker tracker;
    const int id = 0;
    const float dt = 0.1f;
    // Falling under gravity 10 from rest at y = 0, turning at 1 radian per second.
    for (int i = 0; i < 3; ++i) {
        const float t = dt * static_cast<float>(i);
        tracker.Observe(dt, {{&id, OrientedBox{{2.0f, -5.0f * t * t}, {0.5f, 0.5f}, t}}});
    }
    const std::vector<OrientedBox> later = tracker.PredictAt(0.2f, 0.1f);
    ASSERT_EQ(later.size(), 1u);
    EXPECT_NEAR(later[0].centre.x, 2.0f, 1e-4f);
    EXPECT_NEAR(later[0].centre.y, -5.0f * 0.4f * 0.4f, 0.05f);
    EXPECT_NEAR(later[0].angleRadians, 0.4f, 1e-3f);
    EXPECT_NEAR(later[0].halfSize.x, 0.6f, 1e-5f);

    tracker.Observe(dt, {});  // gone from sight: forgotten
    EXPECT_TRUE(tracker.PredictAt(0.1f, 0.0f).empty());
}

}  // namespace
}  // namespace skystack
