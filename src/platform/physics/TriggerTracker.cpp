#include "platform/physics/TriggerTracker.h"

#include <algorithm>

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

void TriggerTracker::TryPair(const PhysicsWorld& world, Collider2D& trigger, Collider2D& other) {
    const b2Fixture* fixture = trigger._fixture;
    const b2Fixture* candidate = other._fixture;
    const b2Body* body = fixture->GetBody();
    const b2Body* otherBody = candidate->GetBody();
    if (otherBody == body || !body->IsEnabled()) return;
    if (body->GetType() == b2_staticBody && otherBody->GetType() == b2_staticBody) return;
    if (!world.GetLayerCollision(trigger._built.layer, other._built.layer)) return;
    const uint64_t key = PairKey(trigger._serial, other._serial);
    if (_foundKeys.contains(key)) return;
    if (!ShapesOverlap(*fixture->GetShape(), body->GetTransform(), *candidate->GetShape(),
                       otherBody->GetTransform())) {
        return;
    }
    _foundKeys.insert(key);
    const bool triggerFirst = trigger._serial < other._serial;
    _found.push_back({triggerFirst ? &trigger : &other, triggerFirst ? &other : &trigger, key});
}

void TriggerTracker::FindPairs(PhysicsWorld& world) {
    _found.clear();
    _foundKeys.clear();
    std::vector<Ref<Collider2D>> changed;
    changed.swap(_changed);
    // Pairs of unchanged colliders touch as they did.
    for (const Pair& pair : _touching) {
        const Collider2D* a = pair.a.Get();
        const Collider2D* b = pair.b.Get();
        if (a == nullptr || b == nullptr || a->_pairsChanged || b->_pairsChanged) continue;
        _foundKeys.insert(pair.key);
        _found.push_back(pair);
    }
    FixtureCollector collector;
    for (const Ref<Collider2D>& ref : changed) {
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
            // The test the trigger's own look would make, whichever of the two moved.
            if (collider->_built.isTrigger) TryPair(world, *collider, *other);
            if (other->_built.isTrigger) TryPair(world, *other, *collider);
        }
    }
    for (const Ref<Collider2D>& ref : changed) {
        if (Collider2D* collider = ref.Get()) collider->_pairsChanged = false;
    }
    // Creation order of the colliders, whatever order the broad-phase gave.
    std::sort(_found.begin(), _found.end(),
              [](const Pair& x, const Pair& y) { return x.key < y.key; });
}

void TriggerTracker::Update(PhysicsWorld& world) {
    FindPairs(world);
    _events.clear();
    // Exits first, so that leaving one trigger and entering another reads as a move.
    for (const Pair& pair : _touching) {
        if (!_foundKeys.contains(pair.key)) _events.push_back({Kind::Exit, pair});
    }
    for (const Pair& pair : _found) {
        _events.push_back({_touchingKeys.contains(pair.key) ? Kind::Stay : Kind::Enter, pair});
    }
    _touching.swap(_found);
    _touchingKeys.swap(_foundKeys);

    for (_nextEvent = 0; _nextEvent < _events.size(); ++_nextEvent) {
        Event& event = _events[_nextEvent];
        if (event.done) continue;
        event.done = true;
        const Kind kind = event.kind;
        const Pair pair = event.pair;
        Collider2D* a = pair.a.Get();
        Collider2D* b = pair.b.Get();
        if (a == nullptr || b == nullptr) continue;
        // A hook earlier in this pass may have ended the pair.
        if (kind != Kind::Exit && !_touchingKeys.contains(pair.key)) continue;
        Deliver(kind, *a, BodyObjectOf(*a), *b, BodyObjectOf(*b));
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
        _touchingKeys.erase(pair.key);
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
        Collider2D* a = exit.pair.a.Get();
        Collider2D* b = exit.pair.b.Get();
        if (a != nullptr && b != nullptr) {
            Deliver(Kind::Exit, *a, exit.bodyObjectA.Get(), *b, exit.bodyObjectB.Get());
        }
    }
}

void TriggerTracker::Deliver(Kind kind, Collider2D& a, SceneObject* bodyObjectA, Collider2D& b,
                             SceneObject* bodyObjectB) {
    const Ref<Collider2D> refA(&a);
    const Ref<Collider2D> refB(&b);
    auto send = [kind, &refA, &refB](SceneObject& own, SceneObject* bodyObject,
                                     const Ref<Collider2D>& other) {
        const Ref<SceneObject> objects[2] = {&own, bodyObject != &own ? bodyObject : nullptr};
        for (const Ref<SceneObject>& objectRef : objects) {
            SceneObject* object = objectRef.Get();
            if (object == nullptr) continue;
            std::vector<Ref<Component>> components;
            components.reserve(object->ComponentCount());
            for (size_t i = 0; i < object->ComponentCount(); ++i) {
                components.emplace_back(object->GetComponentAt(i));
            }
            for (const Ref<Component>& ref : components) {
                if (!refA || !refB) return;
                Component* component = ref.Get();
                if (component == nullptr || !component->IsActiveAndEnabled()) continue;
                Collider2D& with = *other.Get();
                switch (kind) {
                    case Kind::Enter:
                        HookDispatch::TriggerEnter(*component, with);
                        break;
                    case Kind::Stay:
                        HookDispatch::TriggerStay(*component, with);
                        break;
                    case Kind::Exit:
                        HookDispatch::TriggerExit(*component, with);
                        break;
                }
            }
        }
    };
    send(a.sceneObject(), bodyObjectA, refB);
    send(b.sceneObject(), bodyObjectB, refA);
}

}  // namespace sky
