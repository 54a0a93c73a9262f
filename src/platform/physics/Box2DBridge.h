#pragma once
// Physics-internal glue between the engine's types and Box2D. Only src/platform/physics
// includes it (it brings in the Box2D headers).

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <vector>

#include "platform/core/Math.h"

namespace sky {

class Collider2D;
class SceneObject;
class Transform;

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

/// A 2D pose: world position and the angle about z in radians.
struct Pose2D {
    Vector2 position;
    float angle = 0.0f;
};

/// The angle about z in radians of the rotated x axis: the visible 2D angle, even with a
/// little x/y tilt.
float ZAngle(const Quaternion& rotation);
/// The pose of a transform as Box2D sees it.
Pose2D WorldPose(const Transform& transform);
/// Equal up to float round-off (angles compared modulo a full turn).
bool SamePose(const Pose2D& a, const Pose2D& b);
bool IsFinite(Vector2 v);

/// The collider that owns a fixture (every fixture of the world has one).
inline Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

/// Whether two shapes overlap or touch, by the distance between their outlines (Box2D's own
/// b2TestOverlap would count the polygon skin too).
bool ShapesOverlap(const b2Shape& a, const b2Transform& xfA, const b2Shape& b,
                   const b2Transform& xfB);

/// Collects every fixture whose bounds overlap an AABB.
class FixtureCollector final : public b2QueryCallback {
  public:
    bool ReportFixture(b2Fixture* fixture) override {
        fixtures.push_back(fixture);
        return true;
    }
    std::vector<b2Fixture*> fixtures;
};

}  // namespace sky
