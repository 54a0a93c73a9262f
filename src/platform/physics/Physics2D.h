#pragma once

#include <functional>
#include <limits>
#include <vector>

#include "platform/core/Math.h"

namespace sky {

class Collider2D;

/// Which colliders a query may return; an empty one takes every collider in the mask.
using ColliderFilter = std::function<bool(const Collider2D&)>;

/// One hit of a cast. `collider` is valid for the current call only; keep a Ref to store it.
struct RaycastHit2D {
    /// The collider hit, or nullptr for no hit.
    Collider2D* collider = nullptr;
    /// Where the cast shape first touches the collider, in world units.
    Vector2 point{};
    /// The collider's surface normal at `point` (unit length; against the cast direction for
    /// a shape that overlapped at the start).
    Vector2 normal{};
    /// How far the cast travelled before the hit (0 when overlapping at the start).
    float distance = 0.0f;
    /// `distance` as a part of the requested distance (0 for an unlimited one).
    float fraction = 0.0f;

    explicit operator bool() const { return collider != nullptr; }
};

/// Queries on the current engine's physics world and its layer collision matrix. Casts see
/// transforms written this frame, hit triggers, and miss disabled colliders and bodies that
/// are not simulated. Layer masks have bit `1 << layer` per layer.
class Physics2D {
  public:
    /// The "ignore casts" layer: left out of kDefaultRaycastLayers.
    static constexpr int kIgnoreRaycastLayer = 2;
    /// Every layer but kIgnoreRaycastLayer.
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    /// Every layer.
    static constexpr int kAllLayers = ~0;

    /// Sweeps a circle of `radius` from `origin` along `direction` over `distance` (any value up
    /// to infinity) and returns every collider it meets, nearest first; equal distances keep
    /// the colliders' creation order. Colliders overlapping the circle at `origin` are hit at 0.
    /// Colliders that `accept` refuses are left out before they are cast against, so a long cast
    /// that looks for a few kinds costs what those kinds on its path cost.
    static std::vector<RaycastHit2D> CircleCastAll(
        Vector2 origin, float radius, Vector2 direction,
        float distance = std::numeric_limits<float>::infinity(),
        int layerMask = kDefaultRaycastLayers, const ColliderFilter& accept = {});
    /// The first hit CircleCastAll would return, or no hit; it looks only as far along the
    /// path as it must to know that hit.
    static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction,
                                   float distance = std::numeric_limits<float>::infinity(),
                                   int layerMask = kDefaultRaycastLayers,
                                   const ColliderFilter& accept = {});
    /// The first collider on the segment from `start` to `end`; one containing `start` is hit
    /// at distance 0.
    static RaycastHit2D Linecast(Vector2 start, Vector2 end, int layerMask = kDefaultRaycastLayers);
    /// A collider containing `point` (the earliest created), or nullptr.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = kDefaultRaycastLayers);
    /// A collider overlapping the box (centre, full size, angle in degrees), or nullptr.
    static Collider2D* OverlapBox(Vector2 center, Vector2 size, float angleDegrees,
                                  int layerMask = kDefaultRaycastLayers);

    /// Whether colliders on layers `a` and `b` (0..31) touch; all pairs do by default. Applies
    /// to collisions and triggers of the current engine's world.
    static void SetLayerCollision(int a, int b, bool collide);
    static bool GetLayerCollision(int a, int b);
};

}  // namespace sky
