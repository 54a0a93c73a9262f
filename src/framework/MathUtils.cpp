/*
 * Stateless helpers for 2D geometry and motion. The angle-to-target functions do their work in
 * radians through atan2, and the degree versions only convert on the way in and out. Moving a body
 * and pushing it both build their vector with GetForceFromAngle, and the two limiters share one
 * symmetric clamp. The rest stand alone: curve sampling, a nearest-collider search, a clamped
 * ratio and the border point of a rectangle.
 */
#include "framework/MathUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace skystack {

namespace {

// The single-precision values the helpers are defined with.
constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kThreeHalfPi = 4.712389f;
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;

// Clamps symmetrically around zero. max must not be negative, or the lower bound would lie above
// the upper one.
float Clamped(float value, float max) {
    if (value > max) return max;
    if (value < -max) return -max;
    return value;
}

}  // namespace

float MathUtils::GetAngleToTargetInRadians(sky::Vector2 from, sky::Vector2 to,
                                           bool normalizeAngle) {
    float angle = std::atan2(to.y - from.y, to.x - from.x);
    // atan2 gives negative angles for directions below the x axis; one added turn moves them up,
    // so −π/2 becomes 3π/2. Coinciding points give 0.
    if (normalizeAngle && angle < 0.0f) angle += DOUBLE_PI;
    return angle;
}

float MathUtils::GetAngleToTargetInRadians(sky::Vector2 from, sky::Vector2 to,
                                           float stayCloseToRad) {
    // Starts from the whole turn that contains stayCloseToRad; floor makes this hold for negative
    // angles too. The sum is then less than one and a half turns away, so a single correction is
    // enough. With stayCloseToRad 6.0 and a direction of 0.1, the sum 0.1 is more than π too low
    // and becomes about 6.383.
    float angle = std::floor(stayCloseToRad / DOUBLE_PI) * DOUBLE_PI +
                  std::atan2(to.y - from.y, to.x - from.x);
    if (angle > stayCloseToRad + kPi) {
        angle -= DOUBLE_PI;
    } else if (angle < stayCloseToRad - kPi) {
        angle += DOUBLE_PI;
    }
    return angle;
}

float MathUtils::GetAngleFromVelocity(sky::Vector2 vel) {
    return std::atan2(vel.y, vel.x) * kRadToDeg;
}

float MathUtils::GetAngleToTargetInDegrees(sky::Vector2 from, sky::Vector2 to,
                                           bool normalizeAngle) {
    return GetAngleToTargetInRadians(from, to, normalizeAngle) * kRadToDeg;
}

float MathUtils::GetAngleToTargetInDegrees(sky::Vector2 from, sky::Vector2 to,
                                           float stayCloseToDeg) {
    return GetAngleToTargetInRadians(from, to, stayCloseToDeg * kDegToRad) * kRadToDeg;
}

std::vector<sky::Vector3> MathUtils::MakeSmoothCurve(const std::vector<sky::Vector3>& arrayToCurve,
                                                     int length) {
    std::vector<sky::Vector3> curve;
    // The empty test also protects points.size() - 1 below, which is unsigned and would wrap
    // around.
    if (arrayToCurve.empty() || length < 0) return curve;
    curve.reserve(static_cast<size_t>(length) + 1);
    std::vector<sky::Vector3> points;
    for (int i = 0; i <= length; ++i) {
        // A length of 0 would divide by zero; it yields one sample at the first control point
        // instead.
        const float t = length == 0 ? 0.0f
                                    : std::clamp(static_cast<float>(i) / static_cast<float>(length),
                                                 0.0f, 1.0f);
        // De Casteljau's scheme: each pass blends neighbours and leaves one point fewer, until the
        // front holds the sample. The passes overwrite the points, so each sample needs a fresh
        // copy. Heights 0, 10, 0 at t = 0.5 become 5, 5 and then 5.
        points = arrayToCurve;
        for (size_t j = points.size() - 1; j >= 1; --j) {
            for (size_t k = 0; k < j; ++k) points[k] = points[k] * (1.0f - t) + points[k + 1] * t;
        }
        curve.push_back(points.front());
    }
    return curve;
}

sky::Collider2D* MathUtils::GetColliderClosestToPoint(
    const std::vector<sky::Collider2D*>& collisions, sky::Vector2 pos) {
    float bestDistance = std::numeric_limits<float>::max();
    sky::Collider2D* best = nullptr;
    for (sky::Collider2D* collider : collisions) {
        if (collider == nullptr) continue;
        // The distance runs to the object's position, not to the collider's outline, so a large
        // collider with a near edge can lose to a small one.
        const sky::Vector3 at = collider->transform().position();
        const float distance = sky::Vector2::Distance({at.x, at.y}, pos);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = collider;
        }
    }
    return best;
}

void MathUtils::MoveWithAngle(sky::Rigidbody2D& target, float angleInDegress, float force) {
    target.SetPosition(target.position() + GetForceFromAngle(angleInDegress, force));
}

void MathUtils::AddForceWithAngle(sky::Rigidbody2D& target, float angleInDegress, float force) {
    target.AddForce(GetForceFromAngle(angleInDegress, force));
}

sky::Vector2 MathUtils::GetForceFromAngle(float angleInDegress, float force) {
    const float radians = angleInDegress * kDegToRad;
    return {std::cos(radians) * force, std::sin(radians) * force};
}

sky::Vector3 MathUtils::CalculateBezierPoint(float t, sky::Vector3 p0, sky::Vector3 p1,
                                             sky::Vector3 p2, sky::Vector3 p3) {
    const float u = 1.0f - t;
    // The four weights sum to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
    return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

float MathUtils::RatioFromRatio(float start, float end, float ratio) {
    // k carries the sign of the range, so start may exceed end: from 10 to 0, a ratio of 4 gives
    // −0.4 + 1 = 0.6.
    const float k = 1.0f / (end - start);
    const float v = k * ratio - k * start;
    return v < 0.0f ? 0.0f : std::min(v, 1.0f);
}

void MathUtils::LimitVelocity(sky::Rigidbody2D& rigidbody, float maxX, float maxY) {
    const sky::Vector2 velocity = rigidbody.velocity();
    // Each axis is clamped by itself, so the direction can change: (10, 2) with both limits 5
    // becomes (5, 2).
    rigidbody.SetVelocity({Clamped(velocity.x, maxX), Clamped(velocity.y, maxY)});
}

void MathUtils::LimitAngularVelocity(sky::Rigidbody2D& rigidbody, float max) {
    rigidbody.SetAngularVelocity(Clamped(rigidbody.angularVelocity(), max));
}

sky::Vector2 MathUtils::GetPointOnRect(float rectWidth, float rectHeight, float angle) {
    const float h = rectWidth * 0.5f;
    const float v = rectHeight * 0.5f;
    // fmod keeps the sign of its first operand, so a turn is added first: −90 becomes 270. This
    // covers angles from −360 upwards.
    const float a = std::fmod(angle + 360.0f, 360.0f);
    // The same direction measured clockwise; x and y below run from the lower-left corner.
    const float theta = (360.0f - a) * kDegToRad;
    // The angle between the horizontal and the line to a corner. It decides in each quadrant
    // whether the ray leaves through a vertical or a horizontal edge.
    const float corner = std::atan2(v, rectWidth - h);
    // The right and top edges are the defaults; the branches below overwrite only what differs.
    float x = rectWidth;
    float y = rectHeight;
    // For a 4 × 2 rectangle at 315 degrees, theta is 45 degrees and corner about 26.6, so the ray
    // meets the bottom edge at x = 2 + 1 / 1 = 3, which is (1, −1) from the centre.
    if (theta < kHalfPi) {
        const float t = std::tan(theta);
        if (theta < corner) {
            y = v - h * t;
        } else {
            x = h + v / t;
            y = 0.0f;
        }
    } else if (theta <= kPi) {
        const float t = std::tan(kPi - theta);
        if (theta < kPi - corner) {
            x = h - v / t;
            y = 0.0f;
        } else {
            x = 0.0f;
            y = v - h * t;
        }
    } else if (theta < kThreeHalfPi) {
        const float t = std::tan(theta - kPi);
        if (theta < corner + kPi) {
            x = 0.0f;
            y = v + h * t;
        } else {
            x = h - v / t;
        }
    } else {
        const float t = std::tan(DOUBLE_PI - theta);
        if (theta < DOUBLE_PI - corner) {
            x = h + v / t;
        } else {
            y = v + h * t;
        }
    }
    return {x - h, y - v};
}

}  // namespace skystack
