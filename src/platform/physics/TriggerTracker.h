#pragma once
// Physics-internal: finds trigger overlaps after each step and delivers the trigger hooks.

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "platform/core/Ref.h"

namespace sky {

class Collider2D;
class PhysicsWorld;
class SceneObject;

/// Keeps the set of touching trigger pairs. A pair touches while the outlines of two enabled,
/// simulated colliders overlap, at least one is a trigger, they are on different bodies, not
/// both static, and their layers collide. Box2D's own sensor contacts are not used: it makes
/// none between kinematic and static bodies, which moving hazards need.
///
/// Whether a pair touches depends only on its two fixtures (shape, pose, body type, simulated,
/// layer), so only pairs with a collider marked as changed since the last step are looked at
/// again: a step costs what moved, not every trigger of the level.
class TriggerTracker {
  public:
    /// After a step: finds this step's pairs, then delivers exits, then enters and stays (each
    /// pair once), in a stable order. Hooks may change the world freely.
    void Update(PhysicsWorld& world);
    /// `collider`'s fixture was made, moved, or changed body type, simulation or layers: its
    /// pairs are found again at the next Update.
    void MarkChanged(Collider2D& collider);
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
    void FindPairs(PhysicsWorld& world);
    /// Adds the pair if `trigger` (a trigger) and `other` touch.
    void TryPair(const PhysicsWorld& world, Collider2D& trigger, Collider2D& other);
    /// Hooks on each collider's object and on the object of its body (if another).
    void Deliver(Kind kind, Collider2D& a, SceneObject* bodyObjectA, Collider2D& b,
                 SceneObject* bodyObjectB);

    std::vector<Ref<Collider2D>> _changed;
    std::vector<Pair> _touching;
    std::unordered_set<uint64_t> _touchingKeys;
    std::vector<Pair> _found;
    std::unordered_set<uint64_t> _foundKeys;
    std::vector<Event> _events;  // being delivered
    size_t _nextEvent = 0;
    std::vector<Ended> _ended;
};

}  // namespace sky
