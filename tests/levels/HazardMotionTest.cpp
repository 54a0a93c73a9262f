/*
 * Checks the motion of the sliding, swinging and turning hazards against closed formulas. Spawn
 * clones a hazard from an authored template, UpdateSettings optionally hands it the level's saw
 * speed, and the fixed-step world advances it frame by frame. The first step already counts as one
 * frame of motion, so after n steps the elapsed time is n * kFrame. The last test runs all three
 * motions together and puts them back through the RestartController.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "flow/RestartController.h"
#include "levels/MoveLeftToRight.h"
#include "levels/Rotate.h"
#include "levels/Swing.h"
#include "support/TestWorld.h"

namespace skystack {
namespace {

// The world steps by exactly this much, so expected positions can be computed from a frame count
// and do not depend on real time.
constexpr float kFrame = 1.0f / 60.0f;

class HazardMotionTest : public ::testing::Test {
  protected:
    /// Clones a one-object template carrying T as authored by `author`, the way a segment
    /// clone brings its hazards to life.
    template <class T>
    T* Spawn(const std::function<void(T&)>& author, sky::Vector3 position = {},
             sky::Vector3 euler = {}) {
        auto tpl = std::make_unique<sky::SceneObject>("Hazard");
        tpl->transform().SetLocalPosition(position);
        tpl->transform().SetLocalEulerAngles(euler);
        // The values are set before cloning, so the clone has them from the start. The template
        // itself dies when Spawn returns; only the clone's component is handed out.
        author(*tpl->AddComponent<T>());
        sky::SceneObject* clone = world.engine().Instantiate(*tpl);
        return clone->GetComponent<T>();
    }

    static LevelCreatorSettings SawSpeed(float sawSpeed) {
        LevelCreatorSettings settings;
        settings.sawSpeed = sawSpeed;
        return settings;
    }

    sky::test::TestWorld world{kFrame};
    RestartController* restart = world.Create("Restart")->AddComponent<RestartController>();
};

// Speed counts half-cycles per second, so a period is 2 / speed: a saw speed of 1.5 gives 4/3 s,
// and a hazard ignoring it keeps its 2 s.
TEST_F(HazardMotionTest, SlidingFollowsTheCosineWithTheLevelSawSpeed) {
    struct Case {
        bool ignoreSawSpeed;
        float expectedPeriod;
    };
    for (const Case& c : {Case{false, 4.0f / 3.0f}, Case{true, 2.0f}}) {
        auto* mover = Spawn<MoveLeftToRight>(
            [&](MoveLeftToRight& m) {
                m.moveDistanceX = 2.0f;
                m.ignoreSawSpeed = c.ignoreSawSpeed;
            },
            {1.0f, 5.0f, 0.5f});
        mover->UpdateSettings(SawSpeed(1.5f));
        const float omega = 2.0f * sky::kPi / c.expectedPeriod;
        float minX = 1e9f;
        float maxX = -1e9f;
        // 240 frames are 4 s, which is three full cycles at 4/3 s and two at 2 s, so both ends of
        // the path are reached in either case.
        for (int frame = 1; frame <= 240; ++frame) {
            world.Step();
            const sky::Vector3 p = mover->transform().position();
            const float t = frame * kFrame;
            ASSERT_NEAR(p.x, 1.0f + 2.0f * std::cos(omega * t), 1e-3f) << "frame " << frame;
            ASSERT_FLOAT_EQ(p.y, 5.0f);
            ASSERT_FLOAT_EQ(p.z, 0.5f);
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
        }
        // The authored x of 1 is the centre of the path and 2 the reach to each side, hence -1 and
        // 3.
        EXPECT_NEAR(minX, -1.0f, 1e-3f);
        EXPECT_NEAR(maxX, 3.0f, 1e-3f);
        // Removed so that the next case runs with its own hazard alone.
        world.engine().DestroyImmediate(&mover->sceneObject());
    }
}

TEST_F(HazardMotionTest, SlidingWithAQuarterPhaseStartsNearTheCentreHeadingNegative) {
    auto* mover = Spawn<MoveLeftToRight>([](MoveLeftToRight& m) {
        m.moveDistanceX = 2.0f;
        m.moveDistanceY = 1.0f;
        m.timeOffset = sky::kPi / 2.0f;
    });
    world.Step();
    const sky::Vector3 first = mover->transform().position();
    world.Step();
    const sky::Vector3 second = mover->transform().position();
    // After one frame the angle is pi/2 + pi/60, and 2 * cos of that is about -0.10, so the
    // tolerance of 0.15 leaves room for one frame of travel.
    EXPECT_NEAR(first.x, 0.0f, 0.15f);
    EXPECT_LT(second.x, first.x);
    EXPECT_LT(second.y, first.y);
}

TEST_F(HazardMotionTest, SlidingWithoutSettingsMovesAtItsAuthoredSpeed) {
    auto* mover = Spawn<MoveLeftToRight>([](MoveLeftToRight& m) {
        m.moveDistanceX = 1.0f;
        m.speed = 0.5f;
    });
    world.StepSeconds(1.0f);  // a quarter cycle at 0.5 half-cycles per second
    EXPECT_NEAR(mover->transform().position().x, std::cos(0.5f * sky::kPi), 1e-3f);
}

// The authored tilt of 10 and 20 degrees about x and y must vanish, while the authored z of 90
// stays as the middle of the swing: 90 - 30 = 60 and 90 + 30 = 120.
TEST_F(HazardMotionTest, SwingingClearsTiltAndStaysWithinTheAngle) {
    auto* swing = Spawn<Swing>([](Swing& s) { s.swingAngle = 30.0f; }, {}, {10.0f, 20.0f, 90.0f});
    swing->UpdateSettings(SawSpeed(1.0f));
    float minZ = 1e9f;
    float maxZ = -1e9f;
    for (int frame = 0; frame < 150; ++frame) {
        world.Step();
        const sky::Vector3 e = swing->transform().eulerAngles();
        // Maps an angle to its signed distance from 0, so that values just under 360 also pass:
        // 359.99 becomes 539.99, then 179.99 after fmod, then -0.01.
        ASSERT_NEAR(std::fmod(e.x + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-2f);
        ASSERT_NEAR(std::fmod(e.y + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-2f);
        minZ = std::min(minZ, e.z);
        maxZ = std::max(maxZ, e.z);
    }
    EXPECT_NEAR(minZ, 60.0f, 0.05f);
    EXPECT_NEAR(maxZ, 120.0f, 0.05f);
}

// At 90 degrees per second, half a second turns 45 degrees, and a saw speed of 2 doubles that to
// 90. The authored 30 degrees are added on top, giving 75 or 120.
TEST_F(HazardMotionTest, TurningScalesWithSawSpeedUnlessIgnored) {
    struct Case {
        bool ignoreSawSpeed;
        float degreesAfterHalfSecond;
    };
    for (const Case& c : {Case{false, 90.0f}, Case{true, 45.0f}}) {
        auto* rotate = Spawn<Rotate>(
            [&](Rotate& r) {
                r.speed = {0.0f, 0.0f, 90.0f};
                r.ignoreSawSpeed = c.ignoreSawSpeed;
            },
            {}, {0.0f, 0.0f, 30.0f});
        rotate->UpdateSettings(SawSpeed(2.0f));
        world.StepSeconds(0.5f);
        EXPECT_NEAR(rotate->transform().eulerAngles().z, 30.0f + c.degreesAfterHalfSecond, 0.05f);
        world.engine().DestroyImmediate(&rotate->sceneObject());
    }
}

TEST_F(HazardMotionTest, TurningWithoutSettingsUsesTheAuthoredSpeed) {
    auto* rotate = Spawn<Rotate>([](Rotate& r) { r.speed = {0.0f, 0.0f, -60.0f}; });
    world.StepSeconds(0.5f);
    // Half a second at -60 degrees per second is -30, which is read back as 330.
    EXPECT_NEAR(rotate->transform().eulerAngles().z, 330.0f, 0.05f);
}

TEST_F(HazardMotionTest, RestartPassPutsEveryMotionBackToItsStart) {
    auto* mover = Spawn<MoveLeftToRight>([](MoveLeftToRight& m) { m.moveDistanceX = 2.0f; },
                                         {4.0f, 0.0f, 0.0f});
    auto* swing = Spawn<Swing>([](Swing& s) { s.swingAngle = 30.0f; });
    auto* rotate = Spawn<Rotate>([](Rotate& r) { r.speed = {0.0f, 0.0f, 90.0f}; });
    // The reference is the pose after one frame, not the spawn pose, because the first frame
    // already moves each hazard; the turning one stands at 1.5 degrees here. One step after
    // Restart must give the same poses, which shows that elapsed time was reset as well as
    // position.
    world.Step();
    const sky::Vector3 moverAtFirstFrame = mover->transform().position();
    const float swingAtFirstFrame = swing->transform().eulerAngles().z;
    const float rotateAtFirstFrame = rotate->transform().eulerAngles().z;
    world.StepSeconds(0.7f);
    restart->Restart();
    world.Step();
    EXPECT_NEAR(mover->transform().position().x, moverAtFirstFrame.x, 1e-4f);
    EXPECT_NEAR(swing->transform().eulerAngles().z, swingAtFirstFrame, 1e-3f);
    EXPECT_NEAR(rotate->transform().eulerAngles().z, rotateAtFirstFrame, 1e-3f);
}

}  // namespace
}  // namespace skystack
