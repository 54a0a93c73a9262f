/*
 * Checks the inputs of physics queries and passes them on to PhysicsQueries. A query first turns
 * away non-finite values, then gets the current world through SyncedWorld, which brings Box2D up
 * to date with the transforms, and returns an empty result without a world. The two circle casts
 * share these steps in CheckedCircleCast and differ in the query they hand to it. The layer matrix
 * calls go to PhysicsWorld directly and sync nothing, since the matrix does not depend on poses.
 */
#include "platform/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Box2DBridge.h"
#include "platform/physics/PhysicsQueries.h"
#include "platform/physics/PhysicsWorld.h"

namespace sky {

namespace {
/// The world with transforms written so far this frame applied, or nullptr without one.
PhysicsWorld* SyncedWorld() {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (world != nullptr) world->SyncTransforms();
    return world;
}

// Box2D needs some area for a query box.
constexpr float kMinQueryHalfSize = 0.5f * b2_linearSlop;

/// Runs `cast` (a PhysicsQueries circle cast) with checked inputs on the synced world; no hits
/// for bad inputs or without a world.
template <class Result, class Cast>
Result CheckedCircleCast(const char* error, Vector2 origin, float radius, Vector2 direction,
                         float distance, Cast cast) {
    // An infinite distance is a valid unlimited cast, so distance is tested for NaN alone. NaN has
    // to stop here: std::max(NaN, 0.0f) returns NaN, so the clamp below would let it through.
    if (!IsFinite(origin) || !IsFinite(direction) || !std::isfinite(radius) ||
        std::isnan(distance)) {
        Log::Error(error);
        return {};
    }
    PhysicsWorld* world = SyncedWorld();
    if (world == nullptr) return {};
    // The length of the direction does not scale the cast: (3, 4) becomes (0.6, 0.8). A negative
    // radius or distance counts as 0, and with distance 0 only colliders overlapping the circle at
    // the origin are hit.
    return cast(world->box2d(), origin, std::max(radius, 0.0f), direction.Normalized(),
                std::max(distance, 0.0f));
}
}  // namespace

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                                   float distance, int layerMask,
                                                   const ColliderFilter& accept) {
    // The lambda can capture by reference because CheckedCircleCast runs it before returning.
    return CheckedCircleCast<std::vector<RaycastHit2D>>(
        "PHYSICS: CircleCastAll needs a finite origin, radius and direction", origin, radius,
        direction, distance, [&](b2World& world, Vector2 o, float r, Vector2 d, float reach) {
            return PhysicsQueries::CircleCastAll(world, o, r, d, reach, layerMask, accept);
        });
}

RaycastHit2D Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                   int layerMask, const ColliderFilter& accept) {
    return CheckedCircleCast<RaycastHit2D>(
        "PHYSICS: CircleCast needs a finite origin, radius and direction", origin, radius,
        direction, distance, [&](b2World& world, Vector2 o, float r, Vector2 d, float reach) {
            return PhysicsQueries::CircleCast(world, o, r, d, reach, layerMask, accept);
        });
}

RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, int layerMask) {
    if (!IsFinite(start) || !IsFinite(end)) {
        Log::Error("PHYSICS: Linecast needs finite end points");
        return {};
    }
    PhysicsWorld* world = SyncedWorld();
    if (world == nullptr) return {};
    return PhysicsQueries::Linecast(world->box2d(), start, end, layerMask);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    // A non-finite point lies in no collider, so it is a plain miss and logs nothing.
    if (!IsFinite(point)) return nullptr;
    PhysicsWorld* world = SyncedWorld();
    if (world == nullptr) return nullptr;
    return PhysicsQueries::OverlapPoint(world->box2d(), point, layerMask);
}

Collider2D* Physics2D::OverlapBox(Vector2 center, Vector2 size, float angleDegrees, int layerMask) {
    if (!IsFinite(center) || !IsFinite(size) || !std::isfinite(angleDegrees)) {
        Log::Error("PHYSICS: OverlapBox needs a finite centre, size and angle");
        return nullptr;
    }
    PhysicsWorld* world = SyncedWorld();
    if (world == nullptr) return nullptr;
    // The query takes half extents, and the sign of a side is dropped: size (4, -2) gives (2, 1).
    // A side of 0 becomes the minimum, as Box2D cannot use a flat polygon.
    const Vector2 half{std::max(std::fabs(size.x) * 0.5f, kMinQueryHalfSize),
                       std::max(std::fabs(size.y) * 0.5f, kMinQueryHalfSize)};
    return PhysicsQueries::OverlapBox(world->box2d(), center, half, angleDegrees * kDeg2Rad,
                                      layerMask);
}

void Physics2D::SetLayerCollision(int a, int b, bool collide) {
    Engine* engine = Engine::CurrentOrNull();
    if (engine == nullptr) {
        Log::Error("PHYSICS: SetLayerCollision needs a running engine");
        return;
    }
    // Of adds a physics world to an engine that has none, so the setting is kept even when it is
    // the first use of physics.
    PhysicsWorld::Of(*engine).SetLayerCollision(a, b, collide);
}

bool Physics2D::GetLayerCollision(int a, int b) {
    const PhysicsWorld* world = PhysicsWorld::Current();
    // Without a world this gives the answer a new one would: valid layers collide, others do not.
    if (world == nullptr)
        return a >= 0 && a < PhysicsWorld::kLayerCount && b >= 0 && b < PhysicsWorld::kLayerCount;
    return world->GetLayerCollision(a, b);
}

}  // namespace sky
