#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace sky {
class Collider2D;
class Rigidbody2D;
}  // namespace sky

namespace skystack {

/// Small helpers for 2D game code, all in single precision. Angles are counter-clockwise from
/// +x with y up; "InDegrees"/"angleInDegress" parameters are degrees, the rest radians.
class MathUtils final {
  public:
    MathUtils() = delete;

    /// 2π in single precision.
    static constexpr float DOUBLE_PI = 6.2831854820251465f;

    /// Direction from `from` to `to` in (−π, π], or [0, 2π) when `normalizeAngle`.
    static float GetAngleToTargetInRadians(sky::Vector2 from, sky::Vector2 to, bool normalizeAngle);
    /// Direction from `from` to `to`, shifted by whole turns to lie within π of
    /// `stayCloseToRad` (keeps a turning angle continuous).
    static float GetAngleToTargetInRadians(sky::Vector2 from, sky::Vector2 to,
                                           float stayCloseToRad);
    /// The direction of a velocity, degrees.
    static float GetAngleFromVelocity(sky::Vector2 vel);
    static float GetAngleToTargetInDegrees(sky::Vector2 from, sky::Vector2 to, bool normalizeAngle);
    static float GetAngleToTargetInDegrees(sky::Vector2 from, sky::Vector2 to,
                                           float stayCloseToDeg);

    /// `length` + 1 samples of the Bézier curve whose control points are all of
    /// `arrayToCurve` (at least one point; `length` ≥ 0).
    static std::vector<sky::Vector3> MakeSmoothCurve(const std::vector<sky::Vector3>& arrayToCurve,
                                                     int length);
    /// The collider whose object is nearest `pos` (the earlier one on a tie); nullptr for none.
    static sky::Collider2D* GetColliderClosestToPoint(
        const std::vector<sky::Collider2D*>& collisions, sky::Vector2 pos);

    /// Displaces the body by `force` world units in the direction (not a physical force).
    static void MoveWithAngle(sky::Rigidbody2D& target, float angleInDegress, float force);
    /// Applies a continuous force of `force` newtons in the direction.
    static void AddForceWithAngle(sky::Rigidbody2D& target, float angleInDegress, float force);
    /// The vector of length `force` in the direction.
    static sky::Vector2 GetForceFromAngle(float angleInDegress, float force);

    /// The cubic Bézier point at `t` (not clamped).
    static sky::Vector3 CalculateBezierPoint(float t, sky::Vector3 p0, sky::Vector3 p1,
                                             sky::Vector3 p2, sky::Vector3 p3);
    /// Where `ratio` lies between `start` and `end`, clamped to [0, 1]; `start` ≠ `end`.
    static float RatioFromRatio(float start, float end, float ratio);

    /// Clamps the velocity to [−maxX, maxX] × [−maxY, maxY].
    static void LimitVelocity(sky::Rigidbody2D& rigidbody, float maxX, float maxY);
    /// Clamps the angular velocity to [−max, max].
    static void LimitAngularVelocity(sky::Rigidbody2D& rigidbody, float max);

    /// Where the ray from the centre of a `rectWidth` × `rectHeight` rectangle at `angle`
    /// degrees meets its border, relative to the centre.
    static sky::Vector2 GetPointOnRect(float rectWidth, float rectHeight, float angle);
};

/// The rectangle-border point of MathUtils::GetPointOnRect, under the name older code uses.
class AngleToPointOnSquare final {
  public:
    AngleToPointOnSquare() = delete;
    static sky::Vector2 getPoint(float rectWidth, float rectHeight, float angle) {
        return MathUtils::GetPointOnRect(rectWidth, rectHeight, angle);
    }
};

}  // namespace skystack
