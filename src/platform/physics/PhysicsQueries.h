#pragma once
// Physics-internal: the casts and overlap tests behind Physics2D, on a synced Box2D world.

#include <vector>

#include "platform/physics/Physics2D.h"

class b2Fixture;
class b2World;
struct b2AABB;

namespace sky {

/// Box2D 2.4 has no world shape cast, so casts query the swept bounds in the broad-phase and
/// run b2ShapeCast per candidate. Inputs are finite and validated by Physics2D.
class PhysicsQueries {
  public:
    /// `direction` is unit length or zero; `distance` is >= 0, possibly infinite.
    static std::vector<RaycastHit2D> CircleCastAll(b2World& world, Vector2 origin, float radius,
                                                   Vector2 direction, float distance, int layerMask,
                                                   const ColliderFilter& accept);
    static RaycastHit2D CircleCast(b2World& world, Vector2 origin, float radius, Vector2 direction,
                                   float distance, int layerMask, const ColliderFilter& accept);
    static RaycastHit2D Linecast(b2World& world, Vector2 start, Vector2 end, int layerMask);
    static Collider2D* OverlapPoint(b2World& world, Vector2 point, int layerMask);
    static Collider2D* OverlapBox(b2World& world, Vector2 center, Vector2 halfSize,
                                  float angleRadians, int layerMask);

  private:
    friend class ClosestRayHit;
    static bool InMask(const Collider2D& collider, int layerMask);
    /// Fixtures in the mask (and taken by `accept`, if any) whose bounds overlap `bounds`, in the
    /// colliders' creation order.
    static std::vector<b2Fixture*> Candidates(b2World& world, const b2AABB& bounds, int layerMask,
                                              const ColliderFilter& accept = {});
};

}  // namespace sky
