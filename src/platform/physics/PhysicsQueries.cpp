#include "platform/physics/PhysicsQueries.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_set>

#include "platform/physics/Box2DBridge.h"
#include "platform/physics/Collider2D.h"

namespace sky {

namespace {
// Nothing finite lies farther; keeps Box2D's arithmetic finite for unlimited casts.
constexpr float kMaxCastDistance = 1.0e30f;
// Each candidate is cast over its own stretch of the path, started this far before it, so the
// result keeps float precision however far the cast goes.
constexpr float kCastLeadIn = 0.1f;
// b2ShapeCast stops within this of touching, and calls closer starts an overlap.
constexpr float kTouchTolerance = 0.5f * b2_linearSlop;
// The nearest-hit cast's stretches: the first one's length, where the last one (to the end of
// the cast) begins, and how far before a stretch's end a hit must lie to be final: far more
// than the cast's tolerances.
constexpr float kFirstStretch = 4.0f;
constexpr float kLastStretchFrom = 4096.0f;
constexpr float kStretchMargin = 1.0f;
}  // namespace

bool PhysicsQueries::InMask(const Collider2D& collider, int layerMask) {
    return (static_cast<uint32_t>(layerMask) >> collider._built.layer) & 1u;
}

std::vector<b2Fixture*> PhysicsQueries::Candidates(b2World& world, const b2AABB& bounds,
                                                   int layerMask, const ColliderFilter& accept) {
    FixtureCollector collector;
    world.QueryAABB(&collector, bounds);
    std::vector<b2Fixture*>& found = collector.fixtures;
    std::erase_if(found, [layerMask, &accept](b2Fixture* f) {
        const Collider2D& collider = *ColliderOf(f);
        return !InMask(collider, layerMask) || (accept && !accept(collider));
    });
    std::sort(found.begin(), found.end(), [](b2Fixture* a, b2Fixture* b) {
        return ColliderOf(a)->_serial < ColliderOf(b)->_serial;
    });
    return std::move(found);
}

namespace {
/// A circle swept from `start` along the unit `along` (or standing, when `reach` is 0), cast
/// against one fixture at a time. A fixture's hit depends on that fixture alone, so every way of
/// choosing candidates gives each the same hit.
class CircleSweep {
  public:
    CircleSweep(Vector2 origin, float radius, Vector2 direction, float distance)
        : _origin(origin),
          _direction(direction),
          _distance(distance),
          _radius(radius),
          _reach(direction == Vector2{} ? 0.0f : std::min(distance, kMaxCastDistance)),
          _start(ToB2(origin)),
          _along(ToB2(direction)) {
        _circle.m_radius = radius;
        _circleProxy.Set(&_circle, 0);
    }
    // The circle's proxy points into it.
    CircleSweep(const CircleSweep&) = delete;
    CircleSweep& operator=(const CircleSweep&) = delete;

    float reach() const { return _reach; }

    /// The bounds of the circle swept over [from, to] of its path.
    b2AABB Bounds(float from, float to) const {
        const b2Vec2 a = _start + from * _along;
        const b2Vec2 b = _start + to * _along;
        const b2Vec2 extent(_radius, _radius);
        b2AABB bounds;
        bounds.lowerBound = b2Min(a, b) - extent;
        bounds.upperBound = b2Max(a, b) + extent;
        return bounds;
    }

    /// Where the circle first meets `fixture`, if it does within reach.
    std::optional<RaycastHit2D> Cast(b2Fixture* fixture) const {
        const b2Shape& shape = *fixture->GetShape();
        const b2Transform& xf = fixture->GetBody()->GetTransform();
        b2AABB bounds;
        shape.ComputeAABB(&bounds, xf, 0);
        // The candidate's stretch along the cast.
        float nearest = b2_maxFloat;
        float farthest = -b2_maxFloat;
        for (const b2Vec2 corner : {bounds.lowerBound, bounds.upperBound,
                                    b2Vec2(bounds.lowerBound.x, bounds.upperBound.y),
                                    b2Vec2(bounds.upperBound.x, bounds.lowerBound.y)}) {
            const float t = b2Dot(corner - _start, _along);
            nearest = std::min(nearest, t);
            farthest = std::max(farthest, t);
        }
        const float enter = nearest - _radius;
        const float leave = farthest + _radius;
        if (leave < 0.0f || enter > _reach) return std::nullopt;

        b2DistanceProxy shapeProxy;
        shapeProxy.Set(&shape, 0);
        RaycastHit2D hit;
        hit.collider = ColliderOf(fixture);
        const float from = std::max(0.0f, enter - kCastLeadIn);
        if (from == 0.0f) {
            b2DistanceInput input;
            input.proxyA = shapeProxy;
            input.proxyB = _circleProxy;
            input.transformA = xf;
            input.transformB.Set(_start, 0.0f);
            input.useRadii = false;
            b2SimplexCache cache;
            cache.count = 0;
            b2DistanceOutput output;
            b2Distance(&output, &cache, &input);
            if (output.distance <= _radius + kTouchTolerance) {
                hit.point = output.distance > 0.0f ? FromB2(output.pointA) : _origin;
                hit.normal = -_direction;
                return hit;
            }
        }
        const float to = std::min(_reach, leave + kCastLeadIn);
        if (to <= from) return std::nullopt;
        b2ShapeCastInput input;
        input.proxyA = shapeProxy;
        input.proxyB = _circleProxy;
        input.transformA = xf;
        input.transformB.Set(_start + from * _along, 0.0f);
        input.translationB = (to - from) * _along;
        b2ShapeCastOutput output;
        if (!b2ShapeCast(&output, &input)) return std::nullopt;
        const float travelled = from + output.lambda * (to - from);
        if (travelled > _reach) return std::nullopt;
        b2Vec2 normal = output.normal;
        normal.Normalize();
        // Box2D reports the point on the polygon's skin; the collider's outline is inside it.
        const float skin = std::max(shape.m_radius, b2_polygonRadius);
        hit.point = FromB2(output.point - skin * normal);
        hit.normal = FromB2(normal);
        hit.distance = travelled;
        hit.fraction = std::isinf(_distance) || _distance <= 0.0f ? 0.0f : travelled / _distance;
        return hit;
    }

  private:
    Vector2 _origin;
    Vector2 _direction;
    float _distance;
    float _radius;
    float _reach;
    b2Vec2 _start;
    b2Vec2 _along;
    b2CircleShape _circle;
    b2DistanceProxy _circleProxy;
};
}  // namespace

std::vector<RaycastHit2D> PhysicsQueries::CircleCastAll(b2World& world, Vector2 origin,
                                                        float radius, Vector2 direction,
                                                        float distance, int layerMask,
                                                        const ColliderFilter& accept) {
    const CircleSweep sweep(origin, radius, direction, distance);
    std::vector<RaycastHit2D> hits;
    for (b2Fixture* fixture :
         Candidates(world, sweep.Bounds(0.0f, sweep.reach()), layerMask, accept)) {
        if (std::optional<RaycastHit2D> hit = sweep.Cast(fixture)) hits.push_back(*hit);
    }
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        return a.distance < b.distance;
    });
    return hits;
}

RaycastHit2D PhysicsQueries::CircleCast(b2World& world, Vector2 origin, float radius,
                                        Vector2 direction, float distance, int layerMask,
                                        const ColliderFilter& accept) {
    const CircleSweep sweep(origin, radius, direction, distance);
    // The path is searched in stretches that double in length: a hit well before the end of
    // the stretches searched so far is nearer than anything beyond them could be.
    std::unordered_set<const b2Fixture*> seen;
    RaycastHit2D best;
    float from = 0.0f;
    float length = kFirstStretch;
    while (true) {
        const float to = from + length >= kLastStretchFrom ? sweep.reach()
                                                           : std::min(sweep.reach(), from + length);
        for (b2Fixture* fixture : Candidates(world, sweep.Bounds(from, to), layerMask)) {
            if (!seen.insert(fixture).second) continue;
            if (accept && !accept(*ColliderOf(fixture))) continue;
            const std::optional<RaycastHit2D> hit = sweep.Cast(fixture);
            if (!hit) continue;
            // Nearest first; equal distances keep the colliders' creation order.
            if (!best || hit->distance < best.distance ||
                (hit->distance == best.distance &&
                 hit->collider->_serial < best.collider->_serial)) {
                best = *hit;
            }
        }
        if (to >= sweep.reach() || (best && best.distance < to - kStretchMargin)) return best;
        from = to;
        length *= 2.0f;
    }
}

/// Keeps the nearest fixture on the ray that the mask lets through.
class ClosestRayHit final : public b2RayCastCallback {
  public:
    explicit ClosestRayHit(int layerMask) : _layerMask(layerMask) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        Collider2D* collider = ColliderOf(fixture);
        if (!PhysicsQueries::InMask(*collider, _layerMask)) return -1.0f;
        if (best == nullptr || fraction < bestFraction ||
            (fraction == bestFraction && collider->_serial < best->_serial)) {
            best = collider;
            bestFraction = fraction;
            bestPoint = point;
            bestNormal = normal;
        }
        return fraction;
    }

    Collider2D* best = nullptr;
    float bestFraction = 1.0f;
    b2Vec2 bestPoint{0.0f, 0.0f};
    b2Vec2 bestNormal{0.0f, 0.0f};

  private:
    int _layerMask;
};

RaycastHit2D PhysicsQueries::Linecast(b2World& world, Vector2 start, Vector2 end, int layerMask) {
    RaycastHit2D hit;
    const Vector2 path = end - start;
    if (Collider2D* inside = OverlapPoint(world, start, layerMask)) {
        hit.collider = inside;
        hit.point = start;
        hit.normal = -path.Normalized();
        return hit;
    }
    if (path == Vector2{}) return hit;
    ClosestRayHit closest(layerMask);
    world.RayCast(&closest, ToB2(start), ToB2(end));
    if (closest.best == nullptr) return hit;
    hit.collider = closest.best;
    hit.point = FromB2(closest.bestPoint);
    hit.normal = FromB2(closest.bestNormal);
    hit.fraction = closest.bestFraction;
    hit.distance = closest.bestFraction * path.Length();
    return hit;
}

Collider2D* PhysicsQueries::OverlapPoint(b2World& world, Vector2 point, int layerMask) {
    b2AABB bounds;
    bounds.lowerBound = ToB2(point);
    bounds.upperBound = ToB2(point);
    for (b2Fixture* fixture : Candidates(world, bounds, layerMask)) {
        if (fixture->TestPoint(ToB2(point))) return ColliderOf(fixture);
    }
    return nullptr;
}

Collider2D* PhysicsQueries::OverlapBox(b2World& world, Vector2 center, Vector2 halfSize,
                                       float angleRadians, int layerMask) {
    b2PolygonShape box;
    box.SetAsBox(halfSize.x, halfSize.y, ToB2(center), angleRadians);
    b2Transform identity;
    identity.SetIdentity();
    b2AABB bounds;
    box.ComputeAABB(&bounds, identity, 0);
    for (b2Fixture* fixture : Candidates(world, bounds, layerMask)) {
        if (ShapesOverlap(box, identity, *fixture->GetShape(),
                          fixture->GetBody()->GetTransform())) {
            return ColliderOf(fixture);
        }
    }
    return nullptr;
}

}  // namespace sky
