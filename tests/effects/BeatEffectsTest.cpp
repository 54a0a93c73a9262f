#include <gtest/gtest.h>

#include <vector>

#include "effects/AnimateToBeat.h"
#include "effects/ScaleToBeat.h"
#include "platform/anim/SimpleAnimation.h"
#include "platform/audio/BeatDetector.h"
#include "platform/core/Transform.h"
#include "support/Authoring.h"
#include "support/TestWorld.h"

namespace skystack {
namespace {

using Kind = sky::BeatEvent::Kind;

class BeatEffectsTest : public ::testing::Test {
  protected:
    void Beat(Kind kind) { detector->BeatDetected.Raise({kind, detector}); }

    ScaleToBeat* AddPulse(sky::BeatDetector* follow) {
        auto* pulse = world.Create("Sun")->AddComponent<ScaleToBeat>();
        sky::test::Author(*pulse).Ref("detection", follow);
        return pulse;
    }
    static float Scale(const sky::Component* c) { return c->transform().localScale().x; }

    static constexpr float kFrame = 0.05f;
    sky::test::TestWorld world{kFrame};
    sky::BeatDetector* detector = world.Create("Beats")->AddComponent<sky::BeatDetector>();
};

TEST_F(BeatEffectsTest, ScaleStartsAtZeroAndGrowsAFifthOfTheGapPerFrameAfterThreeTenths) {
    ScaleToBeat* pulse = AddPulse(detector);
    std::vector<float> scales;
    for (int frame = 0; frame < 9; ++frame) {
        world.Step();
        scales.push_back(Scale(pulse));
    }
    // 0.05 s frames: the hold has passed once more than 0.3 s has gone by, from the 6th frame on
    // (single-precision sums of 0.05 pass 0.3 there).
    const std::vector<float> expected = {0.0f, 0.0f,  0.0f,   0.0f,   0.0f,
                                         0.2f, 0.36f, 0.488f, 0.5904f};
    ASSERT_EQ(scales.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(scales[i], expected[i], 1e-5f) << i;
    EXPECT_EQ(pulse->transform().localScale().z, scales.back());
}

TEST_F(BeatEffectsTest, KicksDriveTowardsOnePointTwoUntilThreeTenthsAfterTheLastOne) {
    ScaleToBeat* pulse = AddPulse(detector);
    world.Step(40);  // settled near 1
    Beat(Kind::Kick);
    world.Step(4);  // 0.2 s
    Beat(Kind::Kick);
    // Rising through the frames before 0.3 s have passed since the second kick (the first
    // kick's hold ended after the second frame); the sum of six 0.05 s frames in single
    // precision is past 0.3, so it falls from the sixth.
    float last = Scale(pulse);
    for (int frame = 1; frame <= 5; ++frame) {
        world.Step();
        EXPECT_GT(Scale(pulse), last) << frame;
        last = Scale(pulse);
    }
    EXPECT_GT(last, 1.14f);
    world.Step();
    EXPECT_LT(Scale(pulse), last);
}

TEST_F(BeatEffectsTest, OnlyTheBeatKindEachFollowsMovesIt) {
    ScaleToBeat* pulse = AddPulse(detector);
    auto* tree = world.Create("Tree");
    auto* animation = tree->AddComponent<sky::SimpleAnimation>();
    animation->clip.length = 10.0f;
    animation->Stop();
    tree->AddComponent<AnimateToBeat>();  // finds the detector itself
    world.Step(40);
    const float settled = Scale(pulse);
    for (const Kind kind : {Kind::Kick, Kind::Snare, Kind::HiHat}) {
        Beat(kind);
        EXPECT_FALSE(animation->isPlaying()) << static_cast<int>(kind);
    }
    for (const Kind kind : {Kind::Snare, Kind::HiHat, Kind::Energy}) Beat(kind);
    world.Step();
    // The kick above pulled it up; the others did nothing more to it.
    EXPECT_GT(Scale(pulse), settled);
    Beat(Kind::Energy);
    EXPECT_TRUE(animation->isPlaying());
}

TEST_F(BeatEffectsTest, WithoutADetectorNeitherListensAndThePulseRestsAtOne) {
    world.engine().DestroyImmediate(&detector->sceneObject());
    ScaleToBeat* pulse = AddPulse(nullptr);
    world.Create("Star")->AddComponent<AnimateToBeat>();
    world.Step(60);
    EXPECT_NEAR(Scale(pulse), 1.0f, 1e-3f);
    EXPECT_TRUE(world.log().Contains("Star"));
}

TEST_F(BeatEffectsTest, DestroyedListenersLeaveTheDetector) {
    ScaleToBeat* pulse = AddPulse(detector);
    auto* star = world.Create("Star");
    star->AddComponent<sky::SimpleAnimation>();
    star->AddComponent<AnimateToBeat>();
    world.Step();
    EXPECT_EQ(detector->BeatDetected.SubscriberCount(), 2u);
    world.engine().DestroyImmediate(&pulse->sceneObject());
    world.engine().DestroyImmediate(star);
    EXPECT_EQ(detector->BeatDetected.SubscriberCount(), 0u);
    Beat(Kind::Kick);
}

}  // namespace
}  // namespace skystack
