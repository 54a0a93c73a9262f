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
uint64_t PairKey(uint32_t a, uint32_t b) {
    const uint32_t low = std::min(a, b);
    const uint32_t high = std::max(a, b);
    return (static_cast<uint64_t>(low) << 32) | high;
}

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
    FixtureCollector collector;
    for (const Ref<Collider2D>& ref : _looking) {
        Collider2D* collider = ref.Get();
        if (collider == nullptr || collider->_fixture == nullptr) continue;
        const b2Fixture* fixture = collider->_fixture;
        const b2Body* body = fixture->GetBody();
        if (!body->IsEnabled()) continue;
        b2AABB bounds;
        fixture->GetShape()->ComputeAABB(&bounds, body->GetTransform(), 0);
        collector.fixtures.clear();
        world.box2d().QueryAABB(&collector, bounds);
        for (b2Fixture* candidate : collector.fixtures) {
            Collider2D* other = ColliderOf(candidate);
            // Two changed colliders that touch find each other: the later one tests the pair,
            // once.
            if (other->_pairsChanged && other->_serial > collider->_serial) continue;
            // The test the trigger's own look would make, whichever of the two moved.
            const bool found = collider->_built.isTrigger && TryPair(world, *collider, *other);
            if (!found && other->_built.isTrigger) TryPair(world, *other, *collider);
        }
    }
    for (const Ref<Collider2D>& ref : _looking) {
        if (Collider2D* collider = ref.Get()) collider->_pairsChanged = false;
    }
    // Creation order of the colliders, whatever order the broad-phase gave.
    std::sort(_found.begin(), _found.end(),
              [](const Pair& x, const Pair& y) { return x.key < y.key; });
    assert(std::adjacent_find(_found.begin(), _found.end(), [](const Pair& x, const Pair& y) {
               return x.key == y.key;
           }) == _found.end());
}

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
        if (event.done || event.kind != Kind::Exit || !Involves(event.pair.key, serial)) continue;
        event.done = true;
        end(event.pair);
    }
}

void TriggerTracker::DeliverEndedContacts() {
    std::vector<Ended> ended;
    ended.swap(_ended);
    for (const Ended& exit : ended) {
        if (exit.pair.a && exit.pair.b) {
            Deliver(Kind::Exit, exit.pair, exit.bodyObjectA.Get(), exit.bodyObjectB.Get());
        }
    }
}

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
    const size_t first = _receivers.size();
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* component = object.GetComponentAt(i);
        if (HookDispatch::MayTakeTrigger(*component, hook)) _receivers.emplace_back(component);
    }
    for (size_t i = first; i < _receivers.size(); ++i) {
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
