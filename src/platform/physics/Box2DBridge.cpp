/*
 * Derives 2D poses from transforms and compares poses and shapes with tolerances suited to single
 * floats.
 */
#include "platform/physics/Box2DBridge.h"

#include <cmath>
#include <cstdint>

#include "platform/core/SceneObject.h"

namespace sky {

float ZAngle(const Quaternion& rotation) {
    const Vector3 axis = rotation * Vector3{1.0f, 0.0f, 0.0f};
    return std::atan2(axis.y, axis.x);
}

Pose2D WorldPose(const Transform& transform) {
    return {transform.position().XY(), ZAngle(transform.rotation())};
}

bool SamePose(const Pose2D& a, const Pose2D& b) {
    // The tolerance grows with the values: about 1e-6 near 0, about 0.002 near 1000.
    auto near = [](float x, float y) {
        return std::fabs(x - y) <= 1e-6f * (1.0f + std::fabs(x) + std::fabs(y));
    };
    // The remainder folds the difference into half a turn either way, so 3.14 and -3.14 are about
    // 0.003 apart, not 6.28.
    const float turn = std::remainder(a.angle - b.angle, 2.0f * kPi);
    return near(a.position.x, b.position.x) && near(a.position.y, b.position.y) &&
           std::fabs(turn) <= 1e-6f;
}

bool IsFinite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool ShapesOverlap(const b2Shape& a, const b2Transform& xfA, const b2Shape& b,
                   const b2Transform& xfB) {
    b2DistanceInput input;
    input.proxyA.Set(&a, 0);
    input.proxyB.Set(&b, 0);
    input.transformA = xfA;
    input.transformB = xfB;
    input.useRadii = false;
    // An empty cache makes b2Distance start from scratch; it reads the count, so it must be set.
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    return output.distance < 10.0f * b2_epsilon;
}

}  // namespace sky
