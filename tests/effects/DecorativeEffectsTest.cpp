/*
 * Checks three small effects by stepping a simulated world and reading the resulting transforms
 * and bodies: a spinner whose speed follows elapsed time, a label that undoes inherited rotation
 * late in the frame, and logo pieces scattered at random when they start. The tests that judge the
 * scatter reseed the engine random for every piece, so a failing seed can be run again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "effects/DontRotate.h"
#include "effects/LogoPart.h"
#include "effects/RotateEffect.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/TestWorld.h"

namespace skystack {
namespace {

TEST(RotateEffectTest, TurnsOneFullTurnPerSecondWhateverTheFrameRate) {
    for (const float fps : {30.0f, 60.0f}) {
        SCOPED_TRACE(fps);
        sky::test::TestWorld world(1.0f / fps);
        auto* spinner = world.Create("Spinner")->AddComponent<RotateEffect>();
        world.Step();
        // 12 degrees a frame at 30 fps and 6 at 60, so two frames give 24 and 12.
        const float perFrame = 360.0f / fps;
        EXPECT_NEAR(spinner->transform().localEulerAngles().z, perFrame, 1e-3f);
        world.Step();
        EXPECT_NEAR(spinner->transform().localEulerAngles().z, 2.0f * perFrame, 1e-3f);
    }
}

TEST(DontRotateTest, StaysUprightOnASpinningParent) {
    sky::test::TestWorld world(1.0f / 30.0f);
    sky::SceneObject* wheel = world.Create("Wheel");
    wheel->AddComponent<RotateEffect>();
    sky::SceneObject* label = world.Create("Label", wheel);
    label->transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    label->AddComponent<DontRotate>();
    world.Step(5);
    // Five frames of 12 degrees. The label sits one unit out, so its x becomes cos 60 = 0.5 if it
    // still follows the wheel.
    EXPECT_NEAR(wheel->transform().eulerAngles().z, 60.0f, 1e-3f);
    const sky::Vector3 up = label->transform().rotation() * sky::Vector3{0.0f, 1.0f, 0.0f};
    EXPECT_NEAR(up.x, 0.0f, 1e-5f);
    EXPECT_NEAR(up.y, 1.0f, 1e-5f);
    // It still rides round with its parent.
    EXPECT_NEAR(label->transform().position().x, std::cos(60.0f * 3.14159265f / 180.0f), 1e-4f);
}

TEST(DontRotateTest, SleepsWhileUprightAndWakesWhenItOrAParentTurns) {
    sky::test::TestWorld world;
    sky::SceneObject* arm = world.Create("Arm");
    sky::SceneObject* label = world.Create("Label", arm);
    auto* upright = label->AddComponent<DontRotate>();
    const auto uprightNow = [&] {
        return label->transform().rotation() == sky::Quaternion::Identity();
    };
    world.Step();
    EXPECT_TRUE(world.engine().LateFrameHookAsleep(*upright));
    // The arm is turned first and left at 35 degrees, so in the second round the label already
    // holds a counter-turn and is then turned itself. Either turn must wake the hook at once,
    // before another frame runs.
    for (sky::SceneObject* turned : {arm, label}) {
        SCOPED_TRACE(turned->name());
        turned->transform().SetRotation(sky::Quaternion::Euler(0.0f, 0.0f, 35.0f));
        EXPECT_FALSE(world.engine().LateFrameHookAsleep(*upright));
        EXPECT_FALSE(uprightNow());
        world.Step();
        EXPECT_TRUE(uprightNow());
        EXPECT_TRUE(world.engine().LateFrameHookAsleep(*upright));
    }
}

/// A logo piece on a dynamic body without gravity, scattered with the engine random from `seed`.
sky::SceneObject* ScatteredPiece(sky::test::TestWorld& world, uint64_t seed, bool lockAngle) {
    // Seeded before the Step below, in which LogoPart draws its random numbers. The start has z =
    // 5 so that flattening to 0 shows, and gravity is off so that it adds nothing to the scatter.
    sky::Random::InitState(seed);
    sky::SceneObject* piece = world.Create("Piece");
    piece->transform().SetPosition({3.0f, 4.0f, 5.0f});
    auto* body = piece->AddComponent<sky::Rigidbody2D>();
    body->SetGravityScale(0.0f);
    body->SetFreezeRotation(lockAngle);
    piece->AddComponent<sky::BoxCollider2D>();
    piece->AddComponent<LogoPart>();
    world.Step();
    return piece;
}

TEST(LogoPartTest, TiltsByWholeDegreesFromMinus45To44AndMovesUpToTwoUnits) {
    sky::test::TestWorld world;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        // A locked angle keeps the torque from turning it further.
        sky::SceneObject* piece = ScatteredPiece(world, seed, true);
        float tilt = piece->transform().eulerAngles().z;
        // A negative tilt is reported as its positive equivalent, so -10 arrives as 350 and is
        // brought back here.
        if (tilt > 180.0f) tilt -= 360.0f;
        EXPECT_NEAR(tilt, std::round(tilt), 1e-2f);
        EXPECT_GE(std::round(tilt), -45.0f);
        EXPECT_LE(std::round(tilt), 44.0f);
        const sky::Vector3 at = piece->transform().position();
        EXPECT_EQ(at.z, 0.0f);
        EXPECT_LE(std::hypot(at.x - 3.0f, at.y - 4.0f), 2.0f + 1e-4f);
        // Removed before the next seed, whose piece starts at the same spot and could collide with
        // this one.
        world.engine().DestroyImmediate(piece);
    }
}

TEST(LogoPartTest, AboutHalfSpinClockwiseAndTheRestNotAtAll) {
    sky::test::TestWorld world;
    int spinning = 0;
    int still = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        sky::SceneObject* piece = ScatteredPiece(world, seed, false);
        const float spin = piece->GetComponent<sky::Rigidbody2D>()->angularVelocity();
        EXPECT_LE(spin, 0.0f) << seed;
        spin < 0.0f ? ++spinning : ++still;
        world.engine().DestroyImmediate(piece);
    }
    // Of 40 pieces about 20 are expected on each side; more than 8 is a loose bound that still
    // catches a lopsided choice.
    EXPECT_GT(spinning, 8);
    EXPECT_GT(still, 8);
}

TEST(LogoPartTest, WithoutABodyItStillScattersAndWarns) {
    sky::test::TestWorld world;
    sky::SceneObject* piece = world.Create("Loose");
    piece->AddComponent<LogoPart>();
    world.Step();
    EXPECT_TRUE(world.log().Contains("Loose"));
}

}  // namespace
}  // namespace skystack
