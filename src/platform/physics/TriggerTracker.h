#pragma once
// Physics-internal: finds trigger overlaps after each step and delivers the trigger hooks.

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SlotList.h"
#include "platform/physics/Collider2D.h"

namespace sky {

class PhysicsWorld;
class SceneObject;

/// Keeps the set of touching trigger pairs. A pair touches while the outlines of two enabled,
/// simulated colliders overlap, at least one is a trigger, they are on different bodies, not
/// both static, and their layers collide. Box2D's own sensor contacts are not used: it makes
/// none between kinematic and static bodies, which moving hazards need.
class TriggerTracker {
  public:
    using ColliderList = SlotList<Collider2D, &Collider2D::_slot>;
    /// After a step: finds this step's pairs, then delivers exits, then enters and stays (each
    /// pair once), in a stable order. Hooks may change the world freely.
    void Update(PhysicsWorld& world, const ColliderList& colliders);
    /// Ends every pair of `collider` (it is being disabled or destroyed) and queues the exits,
    /// addressed as the world stands now. No hooks run.
    void EndContactsOf(Collider2D& collider);
    /// Delivers the exits queued by EndContactsOf.
    void DeliverEndedContacts();

  private:
    enum class Kind { Enter, Stay, Exit };
    struct Pair {
        Ref<Collider2D> a;  // the lower serial first
        Ref<Collider2D> b;
        uint64_t key = 0;
    };
    struct Event {
        Kind kind;
        Pair pair;
        bool done = false;
    };

    /// An exit addressed before its colliders left their bodies.
    struct Ended {
        Pair pair;
        Ref<SceneObject> bodyObjectA;
        Ref<SceneObject> bodyObjectB;
    };

    static SceneObject* BodyObjectOf(const Collider2D& collider);
    void FindPairs(PhysicsWorld& world, const ColliderList& colliders);
    /// Hooks on each collider's object and on the object of its body (if another).
    void Deliver(Kind kind, Collider2D& a, SceneObject* bodyObjectA, Collider2D& b,
                 SceneObject* bodyObjectB);

    std::vector<Pair> _touching;
    std::unordered_set<uint64_t> _touchingKeys;
    std::vector<Pair> _found;
    std::unordered_set<uint64_t> _foundKeys;
    std::vector<Event> _events;  // being delivered
    size_t _nextEvent = 0;
    std::vector<Ended> _ended;
};

}  // namespace sky
