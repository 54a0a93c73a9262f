/*
 * Checks the math helpers against values worked out by hand: angles, forces, ratios, curves,
 * points on a rectangle's border, limits on physics bodies and the search for the nearest
 * collider. Most tests are plain calls on literals. The last two need a test world, because bodies
 * and colliders exist only as components of scene objects.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/MathUtils.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/TestWorld.h"

namespace skystack {
namespace {

using sky::Vector2;
using sky::Vector3;

constexpr float kPi = 3.1415927f;
// Leaves room for float rounding in trigonometry, where the cosine of 90 degrees does not come out
// as exactly zero.
constexpr float kTolerance = 1e-4f;

void ExpectNear(Vector2 actual, Vector2 expected, const char* label) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << label;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << label;
}

TEST(MathUtilsTest, AnglesTowardsATarget) {
    const Vector2 origin{0.0f, 0.0f};
    const Vector2 below{0.0f, -1.0f};
    // With false the angle keeps its sign. With true a negative angle gains a full turn, so -π/2
    // becomes 3π/2.
    EXPECT_FLOAT_EQ(MathUtils::GetAngleToTargetInRadians(origin, below, false), -kPi / 2.0f);
    EXPECT_FLOAT_EQ(MathUtils::GetAngleToTargetInRadians(origin, below, true), 3.0f * kPi / 2.0f);
    EXPECT_NEAR(MathUtils::GetAngleToTargetInDegrees(origin, below, true), 270.0f, kTolerance);
    EXPECT_NEAR(MathUtils::GetAngleFromVelocity({0.0f, 1.0f}), 90.0f, kTolerance);

    // Direction −3π/4 seen from near 3π is 3π + π/4.
    const Vector2 downLeft{-1.0f, -1.0f};
    // A number as third argument is a reference angle, and the result is the same direction in the
    // turn nearest to it: -3π/4 + 4π = 13π/4, which is π/4 away from 3π.
    EXPECT_NEAR(MathUtils::GetAngleToTargetInRadians(origin, downLeft, 3.0f * kPi),
                13.0f * kPi / 4.0f, kTolerance);
    // The same case in degrees: -135 + 720 = 585. Neighbouring floats of this size lie about
    // 0.00006 apart, so the usual tolerance would be too tight.
    EXPECT_NEAR(MathUtils::GetAngleToTargetInDegrees(origin, downLeft, 540.0f), 585.0f, 1e-2f);
    EXPECT_NEAR(MathUtils::GetAngleToTargetInRadians(origin, {1.0f, 0.0f}, -2.0f * kPi),
                -2.0f * kPi, kTolerance);
}

TEST(MathUtilsTest, ForcesFromAngles) {
    ExpectNear(MathUtils::GetForceFromAngle(90.0f, 2.0f), {0.0f, 2.0f}, "up");
    ExpectNear(MathUtils::GetForceFromAngle(180.0f, 1.0f), {-1.0f, 0.0f}, "left");
    ExpectNear(MathUtils::GetForceFromAngle(-90.0f, 0.5f), {0.0f, -0.5f}, "down");
}

TEST(MathUtilsTest, RatioFromRatioIsClampedToTheInterval) {
    struct Case {
        float start, end, ratio, expected;
    };
    // The result is (ratio - start) / (end - start), held between 0 and 1. For 2..4, 3 gives 0.5,
    // 1 gives -0.5 and so 0, and 9 gives 3.5 and so 1. A reversed interval works too: (3 - 4) / (2
    // - 4) = 0.5.
    for (const Case& c : {Case{2, 4, 3, 0.5f}, Case{2, 4, 1, 0}, Case{2, 4, 9, 1}, Case{2, 4, 2, 0},
                          Case{4, 2, 3, 0.5f}}) {
        EXPECT_FLOAT_EQ(MathUtils::RatioFromRatio(c.start, c.end, c.ratio), c.expected)
            << c.start << ".." << c.end << " at " << c.ratio;
    }
}

TEST(MathUtilsTest, BezierEndsAtItsOuterPoints) {
    const Vector3 p0{0, 0, 0}, p1{1, 2, 0}, p2{3, 2, 0}, p3{4, 0, 1};
    EXPECT_EQ(MathUtils::CalculateBezierPoint(0.0f, p0, p1, p2, p3), p0);
    EXPECT_EQ(MathUtils::CalculateBezierPoint(1.0f, p0, p1, p2, p3), p3);
    const Vector3 middle = MathUtils::CalculateBezierPoint(0.5f, p0, p1, p2, p3);
    // At one half the four points weigh 1/8, 3/8, 3/8 and 1/8, so x = (3 + 9 + 4) / 8 = 2 and y =
    // (6 + 6) / 8 = 1.5.
    EXPECT_FLOAT_EQ(middle.x, 2.0f);
    EXPECT_FLOAT_EQ(middle.y, 1.5f);
}

TEST(MathUtilsTest, SmoothCurveSamples) {
    const Vector3 a{0, 0, 0}, b{4, 2, 0}, c{8, 0, 0};
    // The number asks for steps, not points: n steps give n + 1 samples, whatever the number of
    // control points. Zero steps leave just the first point, and a single control point is
    // repeated.
    EXPECT_EQ(MathUtils::MakeSmoothCurve({a, b, c}, 0), std::vector<Vector3>{a});
    EXPECT_EQ(MathUtils::MakeSmoothCurve({b}, 3), (std::vector<Vector3>{b, b, b, b}));
    EXPECT_EQ(MathUtils::MakeSmoothCurve({a, c}, 4),
              (std::vector<Vector3>{a, {2, 0, 0}, {4, 0, 0}, {6, 0, 0}, c}));
    const std::vector<Vector3> arc = MathUtils::MakeSmoothCurve({a, b, c}, 2);
    ASSERT_EQ(arc.size(), 3u);
    EXPECT_EQ(arc.front(), a);
    EXPECT_EQ(arc.back(), c);
    // Halfway, the outer points weigh 1/4 each and the inner one 1/2, so y = 2 / 2 = 1 while the
    // inner point itself lies at y = 2.
    EXPECT_EQ(arc[1], (Vector3{4, 1, 0})) << "the curve does not pass through inner points";
}

TEST(MathUtilsTest, PointOnRectBorder) {
    struct Case {
        float width, height, angle;
        Vector2 expected;
        const char* label;
    };
    // The point is where a ray from the centre at the given angle meets the border. On a 4 by 2
    // rectangle a ray at 20 degrees hits the right side at y = 2 · tan 20° ≈ 0.728, and one at 60
    // degrees hits the top at x = 1 / tan 60° ≈ 0.577.
    const Case cases[] = {
        {4, 2, 0, {2, 0}, "right"},
        {4, 2, 180, {-2, 0}, "left"},
        {4, 2, 90, {0, 1}, "top"},
        {4, 2, 270, {0, -1}, "bottom"},
        {4, 2, -90, {0, -1}, "bottom, negative angle"},
        {2, 2, 45, {1, 1}, "upper-right corner"},
        {2, 2, 135, {-1, 1}, "upper-left corner"},
        {2, 2, 225, {-1, -1}, "lower-left corner"},
        {4, 2, 20, {2, 0.7279404f}, "right side, above the middle"},
        {4, 2, 60, {0.57735026f, 1}, "top side"},
        {4, 2, 200, {-2, -0.7279404f}, "left side, below the middle"},
        {4, 2, 300, {0.57735026f, -1}, "bottom side"},
    };
    for (const Case& c : cases) {
        ExpectNear(MathUtils::GetPointOnRect(c.width, c.height, c.angle), c.expected, c.label);
        // Both helpers must agree on the whole table, so a change to one has to be matched in the
        // other.
        ExpectNear(AngleToPointOnSquare::getPoint(c.width, c.height, c.angle), c.expected, c.label);
    }
}

TEST(MathUtilsTest, BodiesAreClampedAndMoved) {
    sky::test::TestWorld world;
    auto* body = world.Create("Body")->AddComponent<sky::Rigidbody2D>();
    body->SetBodyType(sky::Rigidbody2D::BodyType::Kinematic);

    struct Case {
        Vector2 velocity, expected;
    };
    // Each axis is limited separately and keeps its sign, so the direction may change: (5, -7)
    // becomes (3, -3), not a shorter vector along the same line.
    for (const Case& c : {Case{{5, -7}, {3, -3}}, Case{{1, -2}, {1, -2}}, Case{{-4, 9}, {-3, 3}}}) {
        body->SetVelocity(c.velocity);
        MathUtils::LimitVelocity(*body, 3.0f, 3.0f);
        ExpectNear(body->velocity(), c.expected, "velocity");
    }
    body->SetAngularVelocity(-50.0f);
    MathUtils::LimitAngularVelocity(*body, 20.0f);
    EXPECT_FLOAT_EQ(body->angularVelocity(), -20.0f);

    body->SetPosition({1.0f, 1.0f});
    MathUtils::MoveWithAngle(*body, 90.0f, 2.0f);
    // The new position reads back without stepping the world: 1 + 2 = 3 on the y axis.
    ExpectNear(body->position(), {1.0f, 3.0f}, "moved straight up by the force in units");
}

TEST(MathUtilsTest, ClosestColliderKeepsTheEarlierOnATie) {
    sky::test::TestWorld world;
    EXPECT_EQ(MathUtils::GetColliderClosestToPoint({}, {0, 0}), nullptr);
    auto collider = [&world](float x, float y) {
        sky::SceneObject* o = world.Create("c");
        o->transform().SetPosition({x, y, 0});
        return static_cast<sky::Collider2D*>(o->AddComponent<sky::BoxCollider2D>());
    };
    sky::Collider2D* right = collider(2, 0);
    sky::Collider2D* left = collider(-2, 0);
    sky::Collider2D* far = collider(0, 5);
    // Right and left are both 2 units from the origin, so list order decides and right wins. From
    // (-1, 0) the distances are 1 for left and 3 for right, which leaves no tie.
    EXPECT_EQ(MathUtils::GetColliderClosestToPoint({far, right, left}, {0, 0}), right);
    EXPECT_EQ(MathUtils::GetColliderClosestToPoint({far, right, left}, {-1, 0}), left);
    EXPECT_EQ(MathUtils::GetColliderClosestToPoint({far, right, left}, {0, 4}), far);
}

}  // namespace
}  // namespace skystack
