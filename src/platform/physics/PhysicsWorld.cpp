/*
 * Owns the Box2D world and carries poses between it and the scene's transforms in both directions.
 * A step hands over waiting transform and collider changes, measures how fast kinematic bodies
 * were moved, runs Box2D, writes the simulated poses back, records them for the next measurement
 * and updates the triggers last. The synced pose in each body is the last one both sides agreed
 * on, and it tells a real move from a repeated one. Lists of moved, measured and stale items keep
 * the work to what changed. Queries use the same sync outside a step.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Box2DBridge.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/TriggerTracker.h"

namespace sky {

/// Box2D asks it before two fixtures make a contact: triggers never do (the trigger pass finds
/// their overlaps), and the layer matrix decides the rest.
class LayerContactFilter final : public b2ContactFilter {
  public:
    explicit LayerContactFilter(const PhysicsWorld& world) : _world(world) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        if (a->IsSensor() || b->IsSensor()) return false;
        // The layer comes from _built, as it does for query masks and in SetLayerCollision, so all
        // three judge a fixture by the same value.
        return _world.GetLayerCollision(ColliderOf(a)->_built.layer, ColliderOf(b)->_built.layer);
    }

  private:
    const PhysicsWorld& _world;
};

namespace {
bool ValidLayer(int layer) { return layer >= 0 && layer < PhysicsWorld::kLayerCount; }

// -0.0f also equals 0.0f, so the sign bit has to be tested separately.
bool IsPositiveZero(float value) { return value == 0.0f && !std::signbit(value); }

/// A moved body must wake what it touches: Box2D does not for teleports.
void WakeAfterTeleport(b2Body& body) {
    // A static body cannot be awake, so the bodies on its contact list are woken instead. The list
    // still holds the contacts from before the move, so a box resting on a floor that was moved
    // away wakes and falls.
    if (body.GetType() != b2_staticBody) {
        body.SetAwake(true);
        return;
    }
    for (b2ContactEdge* edge = body.GetContactList(); edge != nullptr; edge = edge->next) {
        edge->other->SetAwake(true);
    }
}

// Box2D knows nothing of z, so the transform's own z is kept. With `turn` the rotation becomes one
// about z alone; without it the rotation is not written, which spares it a needless conversion
// from the angle.
void WritePose(Transform& t, b2Vec2 position, float angle, bool turn) {
    if (t.parent() == nullptr) {
        t.SetLocalPosition({position.x, position.y, t.localPosition().z});
    } else {
        t.SetPosition({position.x, position.y, t.position().z});
    }
    if (turn) t.SetRotation(Quaternion::AngleAxis(angle * kRad2Deg, {0.0f, 0.0f, 1.0f}));
}
}  // namespace

PhysicsWorld::PhysicsWorld()
    : _filter(std::make_unique<LayerContactFilter>(*this)),
      _world(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      _triggers(std::make_unique<TriggerTracker>()) {
    // One row per layer with one bit per other layer; all bits set means that every pair collides.
    _layerMasks.fill(~0u);
    // Box2D keeps just the pointer, so the filter must live as long as the world uses it.
    _world->SetContactFilter(_filter.get());
}

PhysicsWorld::~PhysicsWorld() {
    assert(_bodies.empty() && _colliders.empty() && "physics components outlived their world");
}

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
    if (PhysicsWorld* world = engine.GetModule<PhysicsWorld>()) return *world;
    Log::Info("PHYSICS: no physics module was added to the engine; adding one");
    return *engine.AddModule(std::make_unique<PhysicsWorld>());
}

PhysicsWorld* PhysicsWorld::Current() { return Engine::CurrentModule<PhysicsWorld>(); }

// Registration ---------------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody2D& body) {
    _bodies.Add(body);
    // A new body is measured whatever its type; RecordStepPoses drops it after the next step if it
    // is not kinematic.
    Measure(body);
}

void PhysicsWorld::RemoveBody(Rigidbody2D& body) {
    // Taken out, it keeps the last step it was at, as a measured body does.
    EndRest(body);
    _bodies.Remove(body);
    // These lists hold the body too; left in one, it would be visited by a later sync or step.
    _movedBodies.Remove(body);
    _measuredBodies.Remove(body);
}

void PhysicsWorld::EndRest(Rigidbody2D& body) const {
    if (!body._atRestSinceStep) return;
    // A resting body is off the measured list, so its own step time is old. If it came to rest at
    // 2.0 s and the last step was at 5.0 s, its next move is measured from 5.0 s, not spread over
    // the whole rest.
    body._stepTime = _lastStepTime;
    body._atRestSinceStep = false;
}

void PhysicsWorld::Measure(Rigidbody2D& body) {
    EndRest(body);
    if (!MeasuredBodies::Contains(body)) _measuredBodies.Add(body);
}

void PhysicsWorld::AddCollider(Collider2D& collider) {
    // Serial 0 means not numbered yet. The number is kept when a collider is removed and added
    // again, so its place in the order of query results stays the same.
    if (collider._serial == 0) collider._serial = _nextSerial++;
    _colliders.Add(collider);
}

void PhysicsWorld::RemoveCollider(Collider2D& collider) {
    _colliders.Remove(collider);
    _triggers->Forget(collider);
    ForgetStale(collider);
}

void PhysicsWorld::ForgetStale(Collider2D& collider) {
    // Cleared first, because ForgetMoved takes the collider off the stale list only when no
    // settings change is waiting.
    collider._settingsChanged = false;
    ForgetMoved(collider);
}

void PhysicsWorld::ForgetMoved(Collider2D& collider) {
    collider._poseChanged = false;
    // A collider with changed settings stays listed, so the next sync still handles it, with
    // `moved` false.
    if (!collider._settingsChanged) _staleColliders.Remove(collider);
}

// Held as a Ref, since the collider may be gone by the time SyncTransforms gets to it.
void PhysicsWorld::QueueAttach(Collider2D& collider) { _pendingAttach.emplace_back(&collider); }

void PhysicsWorld::MarkChanged(Collider2D& collider) { _triggers->MarkChanged(collider); }

void PhysicsWorld::MarkChanged(Rigidbody2D& body) {
    for (Collider2D* collider : body._colliders) _triggers->MarkChanged(*collider);
}

void PhysicsWorld::EndContacts(Collider2D& collider) { _triggers->EndContactsOf(collider); }

void PhysicsWorld::DeliverEndedContacts() { _triggers->DeliverEndedContacts(); }

// Layers ---------------------------------------------------------------------------------------

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Log::Error("PHYSICS: layer collision between " + std::to_string(a) + " and " +
                   std::to_string(b) + " is outside layers 0..31");
        return;
    }
    // Sets or clears one bit. It runs for both orders to keep the matrix symmetric, as Box2D may
    // pass the two fixtures either way round: turning off 3 and 5 clears bit 5 in row 3 and bit 3
    // in row 5.
    auto set = [this, collide](int row, int column) {
        if (collide) {
            _layerMasks[row] |= 1u << column;
        } else {
            _layerMasks[row] &= ~(1u << column);
        }
    };
    set(a, b);
    set(b, a);
    // Existing contacts between those layers are checked again at the next step.
    _colliders.ForEach([this, a, b](Collider2D& collider) {
        const int layer = collider._built.layer;
        if (collider._fixture != nullptr && (layer == a || layer == b)) {
            collider._fixture->Refilter();
            // Triggers make no Box2D contacts, so Refilter does nothing for their overlaps; the
            // trigger pass has to look at the collider again.
            _triggers->MarkChanged(collider);
        }
    });
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
    // This must come before the shift, which is undefined for a negative count or one of 32 and
    // more.
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return (_layerMasks[a] >> b) & 1u;
}

Vector2 PhysicsWorld::gravity() const { return FromB2(_world->GetGravity()); }

void PhysicsWorld::SetGravity(Vector2 gravity) {
    // A non-finite value is ignored and the old gravity stays.
    if (!IsFinite(gravity)) return;
    _world->SetGravity(ToB2(gravity));
}

// Stepping -------------------------------------------------------------------------------------

template <class T, class List>
std::vector<T*> PhysicsWorld::InRegistrationOrder(const List& list) {
    // The copy lets callers take items off the list while they walk the result. Sorting by slot
    // makes the outcome independent of the order in which items were marked.
    std::vector<T*> items;
    items.reserve(list.size());
    list.ForEach([&items](T& item) { items.push_back(&item); });
    std::sort(items.begin(), items.end(),
              [](const T* a, const T* b) { return a->_slot < b->_slot; });
    return items;
}

void PhysicsWorld::SyncBody(Rigidbody2D& body) {
    b2Body* b = body._body;
    if (b == nullptr || !MovedBodies::Contains(body)) return;
    // Taken off before the checks, so a non-finite pose is reported once per move and not at every
    // sync.
    _movedBodies.Remove(body);
    const Pose2D pose = WorldPose(body.transform());
    if (!IsFinite(pose.position) || !std::isfinite(pose.angle)) {
        Log::Error("PHYSICS: " + body.sceneObject().Path() + " moved to a non-finite position");
        return;
    }
    // A body that was moved and put back before the sync is neither teleported nor woken.
    if (SamePose(pose, {body._syncedPosition, body._syncedAngle})) return;
    body._syncedPosition = pose.position;
    body._syncedAngle = pose.angle;
    NotePoseChanged(body);
    b->SetTransform(ToB2(pose.position), pose.angle);
    WakeAfterTeleport(*b);
    MarkChanged(body);
}

void PhysicsWorld::SyncTransforms() {
    assert(!_stepping && "transforms cannot be synced during a step");
    // Box2D is locked while it steps and can neither move bodies nor create fixtures. Where the
    // assert is compiled out, returning leaves the lists intact for the next sync.
    if (_stepping) return;
    if (!_pendingAttach.empty()) {
        std::vector<Ref<Collider2D>> pending;
        // Swapped out so that a collider queued during an Attach goes to the fresh list and cannot
        // disturb this loop.
        pending.swap(_pendingAttach);
        for (const Ref<Collider2D>& ref : pending) {
            Collider2D* collider = ref.Get();
            // Since it was queued, the collider may have been destroyed, unregistered or already
            // attached.
            if (collider != nullptr && collider->_registered && collider->_fixture == nullptr) {
                collider->Attach();
            }
        }
    }
    // Bodies go before colliders, so that a collider syncs when its body is already at the new
    // pose.
    for (Rigidbody2D* body : InRegistrationOrder<Rigidbody2D>(_movedBodies)) SyncBody(*body);
    for (Collider2D* collider : InRegistrationOrder<Collider2D>(_staleColliders)) {
        // Read before ForgetStale clears it. Forgetting before Sync means that a mark set during
        // Sync is not lost.
        const bool moved = collider->_poseChanged;
        ForgetStale(*collider);
        collider->Sync(moved);
    }
}

void PhysicsWorld::WriteBackPoses() {
    // Only awake bodies move. Box2D's list is the quicker walk to find them; the writes then
    // follow the order the bodies joined, as a parent's write moves its children.
    _awakeBodies.clear();
    for (b2Body* b = _world->GetBodyList(); b != nullptr; b = b->GetNext()) {
        if (b->GetType() == b2_staticBody || !b->IsAwake() || !b->IsEnabled()) continue;
        // Relies on each body that passes the test above having its Rigidbody2D in the user data.
        _awakeBodies.push_back(reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer));
    }
    std::sort(_awakeBodies.begin(), _awakeBodies.end(),
              [](const Rigidbody2D* x, const Rigidbody2D* y) { return x->_slot < y->_slot; });
    // The one place where the simulation writes transforms.
    for (Rigidbody2D* awake : _awakeBodies) {
        Rigidbody2D& body = *awake;
        const b2Body* b = body._body;
        const b2Vec2 position = b->GetPosition();
        const float angle = b->GetAngle();
        const bool turned = angle != body._syncedAngle;
        if (!turned && position.x == body._syncedPosition.x &&
            position.y == body._syncedPosition.y) {
            continue;
        }
        WritePose(body.transform(), position, angle, turned);
        // Box2D's own numbers are stored, not values read back from the transform, so the next
        // comparison is free of conversion rounding.
        body._syncedPosition = FromB2(position);
        body._syncedAngle = angle;
        NotePoseChanged(body);
        // The simulation's own move: nothing to hand back to it at the next sync.
        _movedBodies.Remove(body);
        for (Collider2D* collider : body._colliders) {
            // Not ForgetStale: the collider moved along with its body, but a settings change still
            // waiting must reach the next sync.
            ForgetMoved(*collider);
            _triggers->MarkChanged(*collider);
        }
    }
}

void PhysicsWorld::MeasureMoves(double now) {
    // Speed is the way from the pose at the last step to the synced one, over the time between:
    // 0.5 units in 0.02 s gives 25 units per second. It needs SyncTransforms to have run first. A
    // negative step time means no pose is recorded yet.
    _measuredBodies.ForEach([now](Rigidbody2D& body) {
        if (body._bodyType != Rigidbody2D::BodyType::Kinematic || body._stepTime < 0.0) return;
        const double elapsed = now - body._stepTime;
        // Several steps in one frame: no transform moved between them, the last speed holds.
        if (elapsed <= 0.0) return;
        const auto rate = static_cast<float>(1.0 / elapsed);
        body._movedVelocity = (body._syncedPosition - body._stepPosition) * rate;
        // The remainder takes the shorter way round: from 350 to 10 degrees the difference is
        // -340, which becomes +20.
        body._movedAngularVelocity =
            std::remainder(body._syncedAngle - body._stepAngle, 2.0f * kPi) * rate;
    });
}

void PhysicsWorld::RecordStepPoses(double now) {
    _measuredBodies.ForEach([this, now](Rigidbody2D& body) {
        if (body._bodyType != Rigidbody2D::BodyType::Kinematic) {
            // Marks the recorded pose as void, so a body made kinematic again is not measured
            // against an old one.
            body._stepTime = -1.0;
            body._movedVelocity = {};
            body._movedAngularVelocity = 0.0f;
            _measuredBodies.Remove(body);
            return;
        }
        body._stepPosition = body._syncedPosition;
        body._stepAngle = body._syncedAngle;
        body._stepTime = now;
        // Unmoved from here on, it would measure a speed of +0 at every step: exactly this.
        if (IsPositiveZero(body._movedVelocity.x) && IsPositiveZero(body._movedVelocity.y) &&
            IsPositiveZero(body._movedAngularVelocity)) {
            // From here _lastStepTime stands in for the body's own step time until EndRest copies
            // it back.
            body._atRestSinceStep = true;
            _measuredBodies.Remove(body);
        }
    });
    // Set at each step, even with no body left to measure, because resting bodies depend on it.
    _lastStepTime = now;
}

void PhysicsWorld::PhysicsStep(Engine& engine, float stepSeconds) {
    // Must come before the measuring, which reads the synced poses, and before the flag below,
    // which blocks syncing.
    SyncTransforms();
    MeasureMoves(engine.time().time);
    _stepping = true;
    _world->Step(stepSeconds, kVelocityIterations, kPositionIterations);
    // Cleared before the write-back and the trigger pass, so transforms can be synced again from
    // there on.
    _stepping = false;
    WriteBackPoses();
    RecordStepPoses(engine.time().time);
    // Runs last, when poses are final and the write-back has marked the colliders that moved.
    _triggers->Update(*this);
}

}  // namespace sky
