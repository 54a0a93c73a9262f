/*
 * Finds the colliders that overlap triggers and turns the difference from the last update into
 * enter, stay and exit hooks. MarkChanged collects colliders to look at again; Update has
 * FindPairs keep the pairs of unchanged ones and search around the changed ones, then compares old
 * and new pairs. The steps inside FindPairs build on each other: fresh bounds, then their order,
 * then region queries, then moves shared between kept lists. Contacts cut short go through
 * EndContactsOf, which queues their exits, and DeliverEndedContacts, which runs them.
 */
#include "platform/physics/TriggerTracker.h"

#include <algorithm>
#include <cassert>

#include "platform/core/SceneObject.h"
#include "platform/physics/Box2DBridge.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace sky {

namespace {
// The smaller serial goes into the upper half, so both orders of a pair give one key: 7 and 3,
// like 3 and 7, give (3 << 32) | 7. Sorting by key thus orders pairs by their smaller serial
// first.
uint64_t PairKey(uint32_t a, uint32_t b) {
    const uint32_t low = std::min(a, b);
    const uint32_t high = std::max(a, b);
    return (static_cast<uint64_t>(low) << 32) | high;
}

// How far around its bounds a changed collider looks, in world units: wider searches are rarer
// but find more to test.
constexpr float kSearchMargin = 1.0f;

bool Involves(uint64_t key, uint32_t serial) {
    return (key >> 32) == serial || (key & 0xFFFFFFFFu) == serial;
}
}  // namespace

SceneObject* TriggerTracker::BodyObjectOf(const Collider2D& collider) {
    // Also while the collider is leaving the world, when attachedRigidbody() reads none.
    Rigidbody2D* body = collider.FindNearestBody();
    return body != nullptr ? &body->sceneObject() : nullptr;
}

void TriggerTracker::MarkChanged(Collider2D& collider) {
    // The flag keeps a collider from being listed twice; FindPairs clears it once the tests of
    // that pass are over.
    if (collider._pairsChanged) return;
    collider._pairsChanged = true;
    _changed.emplace_back(&collider);
}

bool TriggerTracker::TryPair(const PhysicsWorld& world, Collider2D& trigger, Collider2D& other) {
    const b2Fixture* fixture = trigger._fixture;
    const b2Fixture* candidate = other._fixture;
    const b2Body* body = fixture->GetBody();
    const b2Body* otherBody = candidate->GetBody();
    if (otherBody == body || !body->IsEnabled()) return false;
    if (body->GetType() == b2_staticBody && otherBody->GetType() == b2_staticBody) return false;
    if (!world.GetLayerCollision(trigger._built.layer, other._built.layer)) return false;
    if (!ShapesOverlap(*fixture->GetShape(), body->GetTransform(), *candidate->GetShape(),
                       otherBody->GetTransform())) {
        return false;
    }
    const bool triggerFirst = trigger._serial < other._serial;
    _found.push_back({triggerFirst ? &trigger : &other, triggerFirst ? &other : &trigger,
                      PairKey(trigger._serial, other._serial)});
    return true;
}

void TriggerTracker::FindPairs(PhysicsWorld& world) {
    _found.clear();
    _looking.clear();
    _looking.swap(_changed);
    // Pairs of unchanged colliders touch as they did.
    for (const Pair& pair : _touching) {
        const Collider2D* a = pair.a.Get();
        const Collider2D* b = pair.b.Get();
        if (a == nullptr || b == nullptr || a->_pairsChanged || b->_pairsChanged) continue;
        _found.push_back(pair);
    }
    UpdateSearches();
    SortSearches();
    SearchRegions(world);
    ShareMoves();
    for (const Search& search : _searches) {
        Collider2D& collider = *search.collider;
        for (Collider2D* other : search.candidates) {
            // Two changed colliders that touch find each other: the later one tests the pair,
            // once.
            if (other->_pairsChanged && other->_serial > collider._serial) continue;
            // Candidate lists outlive the step that filled them, so a candidate may have lost its
            // fixture or been switched off since.
            const b2Fixture* fixture = other->_fixture;
            if (fixture == nullptr || !fixture->GetBody()->IsEnabled()) continue;
            b2AABB bounds;
            if (other->_searchSlot >= 0) {
                bounds = _searches[other->_searchSlot].bounds;
            } else {
                fixture->GetShape()->ComputeAABB(&bounds, fixture->GetBody()->GetTransform(), 0);
            }
            // Outlines that touch have bounds that overlap by the polygon skin.
            if (!b2TestOverlap(bounds, search.bounds)) continue;
            // The test the trigger's own look would make, whichever of the two moved.
            const bool found = collider._built.isTrigger && TryPair(world, collider, *other);
            // Of two triggers only one test may add the pair; a second copy would trip the assert
            // below.
            if (!found && other->_built.isTrigger) TryPair(world, *other, collider);
        }
    }
    for (const Ref<Collider2D>& ref : _looking) {
        if (Collider2D* collider = ref.Get()) collider->_pairsChanged = false;
    }
    // Creation order of the colliders, whatever order the search gave.
    std::sort(_found.begin(), _found.end(),
              [](const Pair& x, const Pair& y) { return x.key < y.key; });
    assert(std::adjacent_find(_found.begin(), _found.end(), [](const Pair& x, const Pair& y) {
               return x.key == y.key;
           }) == _found.end());
}

void TriggerTracker::UpdateSearches() {
    ++_step;
    for (const Ref<Collider2D>& ref : _looking) {
        Collider2D* collider = ref.Get();
        if (collider == nullptr) continue;
        const b2Fixture* fixture = collider->_fixture;
        if (fixture == nullptr || !fixture->GetBody()->IsEnabled()) {
            RemoveSearch(*collider);
            continue;
        }
        if (collider->_searchSlot < 0) {
            collider->_searchSlot = static_cast<int>(_searches.size());
            _searches.emplace_back().collider = collider;
        }
        Search& search = _searches[collider->_searchSlot];
        fixture->GetShape()->ComputeAABB(&search.bounds, fixture->GetBody()->GetTransform(), 0);
        search.step = _step;
    }
    // A collider that stood still for a step was not there to see others move into its region.
    for (size_t i = 0; i < _searches.size();) {
        // The index stays put after a removal, as the last search has moved into the gap: with B
        // of A, B, C removed, C takes slot 1 and is tested next.
        if (_searches[i].step == _step) {
            ++i;
        } else {
            RemoveSearch(*_searches[i].collider);
        }
    }
}

void TriggerTracker::SearchRegions(PhysicsWorld& world) {
    for (Search& search : _searches) {
        // The candidates are kept while the bounds stay inside the region searched before. Bounds
        // of 0 to 1 on an axis search -1 to 2; moving 0.4 a step, they are still inside at 0.8 to
        // 1.8 and search again at 1.2 to 2.2.
        search.searched = !search.region.Contains(search.bounds);
        if (!search.searched) continue;
        const b2Vec2 margin(kSearchMargin, kSearchMargin);
        search.region = {search.bounds.lowerBound - margin, search.bounds.upperBound + margin};
        _collector.fixtures.clear();
        world.box2d().QueryAABB(&_collector, search.region);
        search.candidates.clear();
        for (b2Fixture* fixture : _collector.fixtures) {
            Collider2D* candidate = ColliderOf(fixture);
            if (candidate != search.collider) search.candidates.push_back(candidate);
        }
    }
}

void TriggerTracker::SortSearches() {
    // Nearly in order already: each moved by a step at most.
    for (size_t i = 1; i < _searches.size(); ++i) {
        for (size_t j = i; j > 0 && Bottom(_searches[j]) < Bottom(_searches[j - 1]); --j) {
            std::swap(_searches[j], _searches[j - 1]);
        }
    }
    // The swaps moved the searches but not the slots their colliders remember, which FindPairs
    // uses as indexes.
    for (size_t i = 0; i < _searches.size(); ++i) {
        _searches[i].collider->_searchSlot = static_cast<int>(i);
    }
}

// A list kept from an earlier step does not know colliders that have since moved into its region.
// Those that changed in this step have a search of their own, so they are looked up among the
// searches instead of asking Box2D again.
void TriggerTracker::ShareMoves() {
    float tallest = 0.0f;
    for (const Search& search : _searches) {
        tallest = std::max(tallest, search.bounds.upperBound.y - search.bounds.lowerBound.y);
    }
    for (Search& kept : _searches) {
        if (kept.searched) continue;
        // No search that starts lower than this can reach the region. With a region from 10 to 14
        // and a tallest search of 3, one that starts at 6.9 ends at 9.9 at most, so the walk
        // covers starts from 7 to 14.
        const float from = kept.region.lowerBound.y - tallest;
        auto moved = std::lower_bound(_searches.begin(), _searches.end(), from,
                                      [](const Search& s, float y) { return Bottom(s) < y; });
        for (; moved != _searches.end() && Bottom(*moved) <= kept.region.upperBound.y; ++moved) {
            if (&*moved == &kept || !b2TestOverlap(moved->bounds, kept.region)) continue;
            std::vector<Collider2D*>& candidates = kept.candidates;
            if (std::find(candidates.begin(), candidates.end(), moved->collider) ==
                candidates.end()) {
                candidates.push_back(moved->collider);
            }
        }
    }
}

void TriggerTracker::RemoveSearch(Collider2D& collider) {
    const int slot = collider._searchSlot;
    if (slot < 0) return;
    collider._searchSlot = -1;
    // The last search fills the gap, which upsets the order until SortSearches runs again. If the
    // last one is itself removed, there is nothing to move.
    if (static_cast<size_t>(slot) + 1 != _searches.size()) {
        _searches[slot] = std::move(_searches.back());
        _searches[slot].collider->_searchSlot = slot;
    }
    _searches.pop_back();
}

// Candidates are plain pointers, so a collider must be taken out of each list before it goes away.
void TriggerTracker::Forget(Collider2D& collider) {
    RemoveSearch(collider);
    for (Search& search : _searches) std::erase(search.candidates, &collider);
}

// Relies on key order in _touching: it comes from the sorted _found, and erasing pairs keeps the
// rest in order.
bool TriggerTracker::Touching(uint64_t key) const {
    const auto at = std::lower_bound(_touching.begin(), _touching.end(), key,
                                     [](const Pair& pair, uint64_t k) { return pair.key < k; });
    return at != _touching.end() && at->key == key;
}

void TriggerTracker::Update(PhysicsWorld& world) {
    FindPairs(world);
    _events.clear();
    // Exits first, so that leaving one trigger and entering another reads as a move. Both lists
    // are in key order.
    auto found = _found.begin();
    // With pairs 2 and 5 touching before and 5 and 9 found now, this loop reports the exit of 2,
    // and the next one a stay for 5 and an enter for 9.
    for (const Pair& pair : _touching) {
        while (found != _found.end() && found->key < pair.key) ++found;
        if (found == _found.end() || found->key != pair.key) _events.push_back({Kind::Exit, pair});
    }
    auto touching = _touching.begin();
    for (const Pair& pair : _found) {
        while (touching != _touching.end() && touching->key < pair.key) ++touching;
        const bool stays = touching != _touching.end() && touching->key == pair.key;
        _events.push_back({stays ? Kind::Stay : Kind::Enter, pair});
    }
    // The swap comes before the hooks, so Touching and EndContactsOf work on the new pairs while
    // they run.
    _touching.swap(_found);

    // Hooks only mark events done: the list holds still while they run.
    for (_nextEvent = 0; _nextEvent < _events.size(); ++_nextEvent) {
        Event& event = _events[_nextEvent];
        if (event.done) continue;
        event.done = true;
        const Pair& pair = event.pair;
        Collider2D* a = pair.a.Get();
        Collider2D* b = pair.b.Get();
        if (a == nullptr || b == nullptr) continue;
        // A hook earlier in this pass may have ended the pair.
        if (event.kind != Kind::Exit && !Touching(pair.key)) continue;
        Deliver(event.kind, pair, BodyObjectOf(*a), BodyObjectOf(*b));
    }
    _events.clear();
    _nextEvent = 0;
}

void TriggerTracker::EndContactsOf(Collider2D& collider) {
    const uint32_t serial = collider._serial;
    auto end = [this](const Pair& pair) {
        const Collider2D* a = pair.a.Get();
        const Collider2D* b = pair.b.Get();
        // The body objects are looked up now, because by the time the exit is delivered the
        // collider may have left its body.
        _ended.push_back({pair, a ? BodyObjectOf(*a) : nullptr, b ? BodyObjectOf(*b) : nullptr});
    };
    std::erase_if(_touching, [&](const Pair& pair) {
        if (!Involves(pair.key, serial)) return false;
        end(pair);
        return true;
    });
    // Exits of this step not delivered yet go with them, while the collider can still be named.
    for (size_t i = _nextEvent + 1; i < _events.size(); ++i) {
        Event& event = _events[i];
        // Enters and stays need no mark: with the pair gone from _touching, Update skips them.
        if (event.done || event.kind != Kind::Exit || !Involves(event.pair.key, serial)) continue;
        event.done = true;
        end(event.pair);
    }
}

void TriggerTracker::DeliverEndedContacts() {
    std::vector<Ended> ended;
    // A hook may end more contacts; they go into the emptied member list, not the one being
    // walked.
    ended.swap(_ended);
    for (const Ended& exit : ended) {
        if (exit.pair.a && exit.pair.b) {
            Deliver(Kind::Exit, exit.pair, exit.bodyObjectA.Get(), exit.bodyObjectB.Get());
        }
    }
}

// Tells a's side first, then b's; on each side the collider's own object, then the object of its
// body. A collider on a child of the body's object thus reaches both, and one on the body's own
// object reaches it once.
void TriggerTracker::Deliver(Kind kind, const Pair& pair, SceneObject* bodyObjectA,
                             SceneObject* bodyObjectB) {
    auto send = [&](const Ref<Collider2D>& own, SceneObject* bodyObject,
                    const Ref<Collider2D>& other) {
        if (!pair.a || !pair.b) return;
        SceneObject& ownObject = own->sceneObject();
        const Ref<SceneObject> objects[2] = {&ownObject,
                                             bodyObject != &ownObject ? bodyObject : nullptr};
        for (const Ref<SceneObject>& objectRef : objects) {
            if (!pair.a || !pair.b) return;
            if (SceneObject* object = objectRef.Get()) DeliverTo(kind, *object, pair, *other);
        }
    };
    send(pair.a, bodyObjectA, pair.b);
    send(pair.b, bodyObjectB, pair.a);
}

void TriggerTracker::DeliverTo(Kind kind, SceneObject& object, const Pair& pair,
                               Collider2D& other) {
    const auto hook = kind == Kind::Enter  ? HookDispatch::kTriggerEnter
                      : kind == Kind::Stay ? HookDispatch::kTriggerStay
                                           : HookDispatch::kTriggerExit;
    // Hooks may cause another delivery, which uses the same list from its end on: with 3 receivers
    // here from 0, the nested call starts at 3 and cuts the list back to 3 when done. The loop
    // below goes by index because the list may grow and move.
    const size_t first = _receivers.size();
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* component = object.GetComponentAt(i);
        if (HookDispatch::MayTakeTrigger(*component, hook)) _receivers.emplace_back(component);
    }
    for (size_t i = first; i < _receivers.size(); ++i) {
        // Leaves the loop, not the method, so the receivers added here are still removed.
        if (!pair.a || !pair.b) break;
        Component* component = _receivers[i].Get();
        if (component == nullptr || !component->IsActiveAndEnabled()) continue;
        switch (kind) {
            case Kind::Enter:
                HookDispatch::TriggerEnter(*component, other);
                break;
            case Kind::Stay:
                HookDispatch::TriggerStay(*component, other);
                break;
            case Kind::Exit:
                HookDispatch::TriggerExit(*component, other);
                break;
        }
    }
    _receivers.resize(first);
}

}  // namespace sky
