#pragma once
// Physics-internal: finds trigger overlaps after each step and delivers the trigger hooks.

#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/Box2DBridge.h"

namespace sky {

class Collider2D;
class Component;
class PhysicsWorld;
class SceneObject;

/// Keeps the set of touching trigger pairs. A pair touches while the outlines of two enabled,
/// simulated colliders overlap, at least one is a trigger, they are on different bodies, not
/// both static, and their layers collide. Box2D's own sensor contacts are not used: it makes
/// none between kinematic and static bodies, which moving hazards need.
///
/// Whether a pair touches depends only on its two fixtures (shape, pose, body type, simulated,
/// layer), so only pairs with a collider marked as changed since the last step are looked at
/// again: a step costs what moved, not every trigger of the level. A collider that changes step
/// after step keeps the colliders found around it and searches the broad-phase again only once
/// it leaves that neighbourhood.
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
    /// `collider` leaves the world: nothing may name it any more.
    void Forget(Collider2D& collider);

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

    /// What a collider changed in consecutive steps found around it: every collider whose
    /// bounds meet `region`, kept while its bounds stay inside (a superset does no harm: the
    /// pairs are tested exactly).
    struct Search {
        Collider2D* collider = nullptr;
        b2AABB bounds;                                            // this step's
        b2AABB region{b2Vec2(0.0f, 0.0f), b2Vec2(-1.0f, -1.0f)};  // none yet
        std::vector<Collider2D*> candidates;
        uint64_t step = 0;      // the last step it changed in
        bool searched = false;  // the broad-phase was asked this step
    };

    static SceneObject* BodyObjectOf(const Collider2D& collider);
    void FindPairs(PhysicsWorld& world);
    /// One search per collider changed this step that can touch anything; the others end.
    void UpdateSearches();
    /// Asks the broad-phase for the searches whose colliders left their regions.
    void SearchRegions(PhysicsWorld& world);
    static float Bottom(const Search& search) { return search.bounds.lowerBound.y; }
    /// By the bottom of their bounds, for ShareMoves.
    void SortSearches();
    /// Colliders that moved into a kept region join its candidates.
    void ShareMoves();
    void RemoveSearch(Collider2D& collider);
    /// Adds the pair and returns true if `trigger` (a trigger) and `other` touch.
    bool TryPair(const PhysicsWorld& world, Collider2D& trigger, Collider2D& other);
    bool Touching(uint64_t key) const;
    /// Hooks on each collider's object and on the object of its body (if another). `pair` must
    /// outlive the hooks.
    void Deliver(Kind kind, const Pair& pair, SceneObject* bodyObjectA, SceneObject* bodyObjectB);
    /// Calls the hook on the components of `object` that take it, as they stand before the
    /// first call, while both colliders of `pair` live.
    void DeliverTo(Kind kind, SceneObject& object, const Pair& pair, Collider2D& other);

    std::vector<Ref<Collider2D>> _changed;
    std::vector<Ref<Collider2D>> _looking;  // the changed colliders FindPairs looks at
    std::vector<Search> _searches;          // by Collider2D::_searchSlot
    uint64_t _step = 0;
    FixtureCollector _collector;
    std::vector<Pair> _touching;  // by key
    std::vector<Pair> _found;
    std::vector<Event> _events;  // being delivered
    size_t _nextEvent = 0;
    std::vector<Ended> _ended;
    // The components each nested delivery calls, stacked: hooks may deliver again.
    std::vector<Ref<Component>> _receivers;
};

}  // namespace sky
