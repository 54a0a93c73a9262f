/*
 * Steps a 2D physics world and checks that bodies, colliders and transforms stay in agreement:
 * simulated motion is written back to transforms, and transform writes reach the bodies. Most
 * tests build boxes through the shared fixture, step, then compare positions, velocities or query
 * results with values worked out by hand. Many checks come before any step, because setters and
 * queries have to take effect at once. The last two tests build their own worlds with a chosen
 * frame time, since they measure the velocity a kinematic body gets from being moved.
 */
#include <cmath>
#include <ostream>
#include <utility>

#include "PhysicsFixture.h"

namespace sky::test {
namespace {

using BodyTest = PhysicsTest;

// One kind of ground for the resting test. An empty groundBody means a collider without any
// Rigidbody2D.
struct GroundCase {
    const char* name;
    // GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
    // struct.
    friend void PrintTo(const GroundCase& c, std::ostream* os) { *os << c.name; }
    std::optional<Rigidbody2D::BodyType> groundBody;
};

class RestingTest : public PhysicsTest, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(RestingTest, DynamicBoxFallsAndRestsOnTheGround) {
    // One unit high and centred at -0.5, so its top is at y = 0 and a unit box comes to rest with
    // its centre at 0.5.
    SceneObject* ground = Box("Ground", {0.0f, -0.5f}, {40.0f, 1.0f}, GetParam().groundBody);
    SceneObject* box = Box("Box", {0.3f, 4.0f}, {1.0f, 1.0f}, kDynamic);
    world.StepSeconds(3.0f);
    // Box2D keeps resting shapes within its linear slop of each other.
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(box->transform().position().x, 0.3f, 1e-3f);
    EXPECT_NEAR(BodyOf(box)->velocity().y, 0.0f, 1e-2f);
    EXPECT_NEAR(ground->transform().position().y, -0.5f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Grounds, RestingTest,
                         ::testing::Values(GroundCase{"ColliderOnly", std::nullopt},
                                           GroundCase{"StaticBody", kStatic},
                                           GroundCase{"KinematicBody", kKinematic}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyTest, KinematicBodyFollowsItsTransformAndCarriesWhatRestsOnIt) {
    SceneObject* platform = Box("Platform", {0.0f, 0.0f}, {4.0f, 0.5f}, kKinematic);
    SceneObject* crate = Box("Crate", {0.0f, 1.0f}, {1.0f, 1.0f}, kDynamic);
    world.StepSeconds(1.0f);
    // Measured, not computed, because the resting height is only accurate to within the solver's
    // slop; the lift check below is relative to it.
    const float restingY = crate->transform().position().y;

    platform->transform().SetPosition({0.0f, 3.0f});  // a teleport: straight through the crate
    // Checked before any step: the body and the queries have to see the new place right after the
    // transform is written.
    EXPECT_EQ(BodyOf(platform)->position(), (Vector2{0.0f, 3.0f}));
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 3.0f}), ColliderOf(platform));
    world.Step();
    // The step must not write an older body pose back over the new transform.
    EXPECT_EQ(platform->transform().position(), (Vector3{0.0f, 3.0f, 0.0f}));

    // Moved a little each step, like a lift, it carries the crate.
    platform->transform().SetPosition({0.0f, 0.0f});
    crate->transform().SetPosition({0.0f, restingY});
    for (int i = 1; i <= 60; ++i) {
        // 60 steps of 0.05 lift the platform by 3 units in all.
        platform->transform().SetPosition({0.0f, 0.05f * i});
        world.Step();
    }
    // Teleports are resolved by position correction, which lags a little behind.
    EXPECT_NEAR(crate->transform().position().y, restingY + 3.0f, 0.1f);
}

TEST_F(BodyTest, WritingADynamicBodysTransformTeleportsIt) {
    Ground();
    SceneObject* box = Box("Box", {0.0f, 0.5f}, {1.0f, 1.0f}, kDynamic);
    world.StepSeconds(0.5f);
    box->transform().SetPosition({5.0f, 10.0f});
    world.Step();
    EXPECT_NEAR(box->transform().position().x, 5.0f, 1e-4f);
    // The box falls during the one step, so its height is checked with a margin and not for
    // equality.
    EXPECT_GT(box->transform().position().y, 9.9f);
}

TEST_F(BodyTest, PoseIsWrittenBackAndRotationIsInDegrees) {
    SceneObject* wheel = Box("Wheel", {0.0f, 0.0f}, {1.0f, 1.0f}, kDynamic);
    Rigidbody2D* body = BodyOf(wheel);
    body->SetGravityScale(0.0f);
    // Degrees per second: one second at 90 has to give a quarter turn, in the body as well as in
    // the transform.
    body->SetAngularVelocity(90.0f);
    world.StepSeconds(1.0f);
    EXPECT_NEAR(body->rotation(), 90.0f, 0.01f);
    EXPECT_NEAR(wheel->transform().eulerAngles().z, 90.0f, 0.01f);
    EXPECT_NEAR(body->angularVelocity(), 90.0f, 1e-3f);
    EXPECT_EQ(wheel->transform().position(), (Vector3{0.0f, 0.0f, 0.0f}));
}

TEST_F(BodyTest, SetRotationAndPositionMoveBodyAndTransformAtOnce) {
    SceneObject* box = Box("Box", {0.0f, 0.0f}, {2.0f, 0.2f}, kKinematic);
    Rigidbody2D* body = BodyOf(box);
    body->SetRotation(90.0f);
    body->SetPosition({3.0f, 1.0f});
    EXPECT_NEAR(box->transform().eulerAngles().z, 90.0f, 1e-3f);
    EXPECT_NEAR(body->rotation(), 90.0f, 1e-3f);
    EXPECT_EQ(box->transform().position(), (Vector3{3.0f, 1.0f, 0.0f}));
    // Turned upright: the long side now runs along y.
    EXPECT_EQ(Physics2D::OverlapPoint({3.0f, 1.9f}), ColliderOf(box));
    // The unturned box would reach from x = 2 to x = 4 and contain this point. Upright it spans
    // only 0.1 to each side of x = 3, but y = 0 to 2, which is why (3, 1.9) is a hit. No step has
    // run in between.
    EXPECT_EQ(Physics2D::OverlapPoint({3.9f, 1.0f}), nullptr);
}

struct ForceCase {
    const char* name;
    friend void PrintTo(const ForceCase& c, std::ostream* os) { *os << c.name; }
    Rigidbody2D::ForceMode2D mode;
    float expectedSpeed;  // after one 0.02 s step, for a 1 kg body pushed with 10 N or 10 N·s
};

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ChangesVelocityByForceOverTheStepOrByImpulse) {
    SceneObject* box = Box("Box", {0.0f, 0.0f}, {1.0f, 1.0f}, kDynamic);
    Rigidbody2D* body = BodyOf(box);
    body->SetGravityScale(0.0f);
    // The expected speeds hold only for 1 kg: a force gives 10 N * 0.02 s / 1 kg = 0.2, an impulse
    // gives 10 N·s / 1 kg = 10.
    ASSERT_NEAR(body->mass(), 1.0f, 1e-5f);
    body->AddForce({10.0f, 0.0f}, GetParam().mode);
    world.Step();
    EXPECT_NEAR(body->velocity().x, GetParam().expectedSpeed, 1e-4f);
    world.Step();  // a force lasts one step; an impulse is instant
    EXPECT_NEAR(body->velocity().x, GetParam().expectedSpeed, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTest,
    ::testing::Values(ForceCase{"Force", Rigidbody2D::ForceMode2D::Force, 0.2f},
                      ForceCase{"Impulse", Rigidbody2D::ForceMode2D::Impulse, 10.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyTest, ForceRightAfterBecomingDynamicIsKept) {
    SceneObject* box = Box("Box", {0.0f, 0.0f}, {1.0f, 1.0f}, kKinematic);
    Rigidbody2D* body = BodyOf(box);
    // The new type has to reach the physics body at once, because Box2D ignores forces on bodies
    // that are not dynamic. With it in place, 50 N for 0.02 s on 1 kg gives the speed of 1
    // expected below.
    body->SetBodyType(kDynamic);
    body->SetGravityScale(0.0f);
    body->AddForce({0.0f, 50.0f});
    world.Step();
    EXPECT_NEAR(body->velocity().y, 1.0f, 1e-4f);
}

TEST_F(BodyTest, TorqueTurnsAFreeBodyButNotALockedOne) {
    SceneObject* free = Box("Free", {-3.0f, 0.0f}, {1.0f, 1.0f}, kDynamic);
    SceneObject* locked = Box("Locked", {3.0f, 0.0f}, {1.0f, 1.0f}, kDynamic);
    BodyOf(locked)->SetFreezeRotation(true);
    for (SceneObject* o : {free, locked}) {
        BodyOf(o)->SetGravityScale(0.0f);
        BodyOf(o)->AddTorque(5.0f, Rigidbody2D::ForceMode2D::Impulse);
        // 45 degrees per second alone turn the free body by 22.5 degrees in half a second, well
        // over the 10 asked for. The locked one has to ignore the impulse and the set value alike
        // and stay at exactly 0.
        BodyOf(o)->SetAngularVelocity(45.0f);
    }
    world.StepSeconds(0.5f);
    EXPECT_GT(std::fabs(BodyOf(free)->rotation()), 10.0f);
    EXPECT_EQ(BodyOf(locked)->rotation(), 0.0f);
    EXPECT_EQ(BodyOf(locked)->angularVelocity(), 0.0f);
    EXPECT_EQ(locked->transform().eulerAngles().z, 0.0f);
}

TEST_F(BodyTest, NotSimulatedBodyFreezesAndResumesWithItsVelocity) {
    SceneObject* box = Box("Box", {0.0f, 5.0f}, {1.0f, 1.0f}, kDynamic);
    Rigidbody2D* body = BodyOf(box);
    world.StepSeconds(0.2f);
    const Vector2 velocity = body->velocity();
    const Vector3 position = box->transform().position();
    body->SetSimulated(false);
    world.StepSeconds(1.0f);
    EXPECT_EQ(box->transform().position(), position);
    // The cast goes straight down the column where the box hangs, so an empty result means that
    // queries leave out a body that is not simulated.
    EXPECT_TRUE(Physics2D::CircleCastAll({0.0f, 20.0f}, 0.5f, {0.0f, -1.0f}).empty());
    EXPECT_EQ(Physics2D::OverlapPoint(position.XY()), nullptr);
    body->SetSimulated(true);
    // The velocity is kept through the pause, neither cleared nor increased by the second that
    // passed.
    EXPECT_EQ(body->velocity(), velocity);
    world.Step();
    EXPECT_LT(box->transform().position().y, position.y);
}

TEST_F(BodyTest, ASleepingBodyWaitsInPlaceUntilPushedMovedOrRetyped) {
    // Each entry is one way to wake a body. The lambdas capture nothing and so convert to plain
    // function pointers.
    const std::pair<const char*, void (*)(Rigidbody2D&)> wakers[] = {
        {"pushed",
         [](Rigidbody2D& b) {
             // An upward push weaker than the weight, so the woken box still falls as the last
             // check asks.
             b.AddForce({0.0f, 1.0f});
         }},
        {"moved",
         [](Rigidbody2D& b) {
             b.transform().SetPosition({0.0f, 6.0f, 0.0f});
         }},
        {"retyped",
         [](Rigidbody2D& b) {
             // There and back again: the box ends as dynamic as it was, and the change of type
             // alone has to wake it.
             b.SetBodyType(kKinematic);
             b.SetBodyType(kDynamic);
         }},
    };
    for (const auto& [name, wake] : wakers) {
        SCOPED_TRACE(name);
        SceneObject* box = Box(name, {0.0f, 5.0f}, {1.0f, 1.0f}, kDynamic);
        Rigidbody2D* body = BodyOf(box);
        world.StepSeconds(0.2f);
        body->Sleep();
        EXPECT_TRUE(body->IsSleeping());
        EXPECT_EQ(body->velocity(), Vector2{});
        const Vector3 asleep = box->transform().position();
        world.StepSeconds(1.0f);
        EXPECT_EQ(box->transform().position(), asleep);
        wake(*body);
        // Read after waking, because the "moved" case has just lifted the box to y = 6; the fall
        // is measured from there.
        const float woken = box->transform().position().y;
        world.Step();
        EXPECT_FALSE(body->IsSleeping());
        EXPECT_LT(box->transform().position().y, woken) << "falls again";
        // The next round puts its box in the same column, where a leftover one could collide with
        // it.
        Engine::Current().DestroyImmediate(box);
    }
}

TEST_F(BodyTest, StaticBodyMadeDynamicFallsAndDynamicMadeStaticStops) {
    SceneObject* box = Box("Box", {0.0f, 5.0f}, {1.0f, 1.0f}, kStatic);
    world.StepSeconds(0.5f);
    EXPECT_EQ(box->transform().position().y, 5.0f);
    // A static body reports no mass. The mass from its collider has to be back right after the
    // change to dynamic, without a step.
    EXPECT_EQ(BodyOf(box)->mass(), 0.0f);
    BodyOf(box)->SetBodyType(kDynamic);
    EXPECT_NEAR(BodyOf(box)->mass(), 1.0f, 1e-5f);
    world.StepSeconds(0.5f);
    const float fallen = box->transform().position().y;
    EXPECT_LT(fallen, 4.0f);
    BodyOf(box)->SetBodyType(kStatic);
    EXPECT_EQ(BodyOf(box)->velocity(), (Vector2{}));
    world.StepSeconds(0.5f);
    EXPECT_EQ(box->transform().position().y, fallen);
}

TEST_F(BodyTest, MassComesFromTheCollidersAndTheirDensity) {
    SceneObject* box = Box("Box", {0.0f, 0.0f}, {2.0f, 0.5f}, kDynamic);
    ColliderOf(box)->SetDensity(3.0f);
    SceneObject* child = Box("Extra", {5.0f, 0.0f}, {1.0f, 1.0f}, std::nullopt, box);
    world.Step();
    EXPECT_EQ(ColliderOf(child)->attachedRigidbody(), BodyOf(box));
    // The box has 2 * 0.5 area at density 3, which is 3; the child adds its 1 * 1 at density 1,
    // for 4 in all. The child has no body of its own, so its collider counts towards the parent's.
    EXPECT_NEAR(BodyOf(box)->mass(), 2.0f * 0.5f * 3.0f + 1.0f, 1e-4f);
}

TEST_F(BodyTest, ABodyInsideAFallingBodyFallsOnlyAsItself) {
    SceneObject* outer = Box("Outer", {0.0f, 10.0f}, {1.0f, 1.0f}, kDynamic);
    SceneObject* inner = Box("Inner", {3.0f, 12.0f}, {1.0f, 1.0f}, kDynamic, outer);
    world.StepSeconds(0.5f);
    const float fallen = 10.0f - outer->transform().position().y;
    // Makes sure both have really fallen; two bodies that never moved would pass the comparison
    // below.
    ASSERT_GT(fallen, 0.5f);
    // Written back after its parent: the parent's move is not added to its own.
    EXPECT_FLOAT_EQ(12.0f - inner->transform().position().y, fallen);
    EXPECT_EQ(inner->transform().position().XY(), BodyOf(inner)->position());
}

TEST_F(BodyTest, BodyValuesSetOnAnInactiveObjectApplyWhenItActivates) {
    SceneObject* box = world.Create("Box");
    box->SetActive(false);
    Rigidbody2D* body = box->AddComponent<Rigidbody2D>();
    box->AddComponent<BoxCollider2D>();
    body->SetGravityScale(0.0f);
    // Set while the object is inactive. If the value is kept until activation, one second at 2
    // units per second ends at x = 2.
    body->SetVelocity({2.0f, 0.0f});
    box->SetActive(true);
    world.StepSeconds(1.0f);
    EXPECT_NEAR(box->transform().position().x, 2.0f, 1e-3f);
}

}  // namespace
}  // namespace sky::test

namespace sky::test {
namespace {

TEST(MovedKinematicBodyTest, ReportsTheSpeedOfItsTransformMovesAtAnyFrameRate) {
    // 60 frames per second against 50 steps: some steps follow one frame of moves, some two.
    TestWorld world(1.0f / 60.0f);
    world.engine().AddModule(std::make_unique<PhysicsWorld>());
    SceneObject* slider = world.Create("Slider");
    // Only the parent is moved below, so the body has to follow the world pose of its transform
    // and not just its local one.
    SceneObject* saw = world.Create("Saw", slider);
    auto* body = saw->AddComponent<Rigidbody2D>();
    body->SetBodyType(Rigidbody2D::BodyType::Kinematic);
    saw->AddComponent<BoxCollider2D>();
    for (int frame = 1; frame <= 30; ++frame) {
        // Position and angle are linear in t, so the true velocity is constant: (1.5, -2) units
        // and -90 degrees per second.
        const float t = frame / 60.0f;
        slider->transform().SetPosition({1.5f * t, -2.0f * t, 0.0f});
        slider->transform().SetEulerAngles({0.0f, 0.0f, -90.0f * t});
        world.Step();
        // The first frames are left out while the measured speed settles, as frames and steps do
        // not line up.
        if (frame < 5) continue;
        EXPECT_NEAR(body->velocity().x, 1.5f, 1e-2f) << frame;
        EXPECT_NEAR(body->velocity().y, -2.0f, 1e-2f) << frame;
        EXPECT_NEAR(body->angularVelocity(), -90.0f, 0.5f) << frame;
    }
    // Three frames last 0.05 s, enough for at least two steps of 0.02 s without a move; the speed
    // has to drop to exactly zero.
    world.Step(3);  // left alone
    EXPECT_EQ(body->velocity(), (Vector2{0.0f, 0.0f}));
    EXPECT_EQ(body->angularVelocity(), 0.0f);
}

TEST(MovedKinematicBodyTest, AMoveAfterALongRestIsMeasuredOverItsOwnStep) {
    // What happens between the first move and the second, which is the one measured.
    struct Case {
        const char* name;
        int restFrames;
        bool becameDynamicMeanwhile;  // and kinematic again before the move
    };
    const Case cases[] = {{"right after a move", 0, false},
                          {"after a second at rest", 50, false},
                          {"after a rest as a dynamic body", 50, true}};
    for (const Case& c : cases) {
        TestWorld world(0.02f);  // one step per frame
        world.engine().AddModule(std::make_unique<PhysicsWorld>());
        SceneObject* saw = world.Create("Saw");
        auto* body = saw->AddComponent<Rigidbody2D>();
        body->SetBodyType(Rigidbody2D::BodyType::Kinematic);
        saw->AddComponent<BoxCollider2D>();
        world.Step();
        saw->transform().SetPosition({0.1f, 0.0f, 0.0f});
        world.Step();
        if (c.becameDynamicMeanwhile) {
            body->SetBodyType(Rigidbody2D::BodyType::Dynamic);
            // Without gravity the saw does not drop while it is dynamic, so the next move is still
            // 0.1 by 0.3.
            body->SetGravityScale(0.0f);
        }
        world.Step(c.restFrames);
        if (c.becameDynamicMeanwhile) body->SetBodyType(Rigidbody2D::BodyType::Kinematic);
        world.Step();
        // From (0.1, 0) to (0.2, 0.3) within one step of 0.02 s: 0.1 / 0.02 = 5 and 0.3 / 0.02 =
        // 15. Dividing by the time since the last move would give far less after a rest of 50
        // frames.
        saw->transform().SetPosition({0.2f, 0.3f, 0.0f});
        world.Step();
        EXPECT_NEAR(body->velocity().x, 5.0f, 1e-3f) << c.name;
        EXPECT_NEAR(body->velocity().y, 15.0f, 1e-3f) << c.name;
        // A step without a move ends the motion, so the speed must not linger.
        world.Step();
        EXPECT_EQ(body->velocity(), (Vector2{0.0f, 0.0f})) << c.name;
    }
}

}  // namespace
}  // namespace sky::test
