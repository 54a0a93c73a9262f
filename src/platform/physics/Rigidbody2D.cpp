/*
 * Mirrors the component's settings in a Box2D body that lives from enable to disable. Enabling
 * makes the body and takes over colliders below it; disabling or destroying saves its speeds, sets
 * its colliders loose and removes it. Setters of settings store the value and also pass it to a
 * live body, so a change made while there is none reaches the next one through CreateBody.
 * Position and rotation are written to the transform first, and PhysicsWorld then moves the body
 * to match.
 */
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Box2DBridge.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace sky {

namespace {
b2BodyType ToB2(Rigidbody2D::BodyType type) {
    switch (type) {
        case Rigidbody2D::BodyType::Kinematic:
            return b2_kinematicBody;
        case Rigidbody2D::BodyType::Static:
            return b2_staticBody;
        case Rigidbody2D::BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}
}  // namespace

// The fields are bound straight to the members, so a value written through them skips the checks
// in the setters; CreateBody therefore tests the gravity scale again.
SKY_DEFINE_TYPE(Rigidbody2D) {
    using B = Rigidbody2D::BodyType;
    using C = Rigidbody2D::CollisionDetection;
    fields.Enum("bodyType", &Rigidbody2D::_bodyType,
                {{"Dynamic", B::Dynamic}, {"Kinematic", B::Kinematic}, {"Static", B::Static}});
    fields.Field("simulated", &Rigidbody2D::_simulated);
    fields.Field("gravityScale", &Rigidbody2D::_gravityScale);
    fields.Field("freezeRotation", &Rigidbody2D::_freezeRotation);
    fields.Enum("collisionDetection", &Rigidbody2D::_collisionDetection,
                {{"Discrete", C::Discrete}, {"Continuous", C::Continuous}});
}

Rigidbody2D::~Rigidbody2D() { assert(_body == nullptr && "a body outlived its lifecycle hooks"); }

void Rigidbody2D::OnEnable() {
    _world = &PhysicsWorld::Of(Engine::Current());
    CreateBody();
    _world->AddBody(*this);
    // Colliders below that were static, or on a body further up, now move with this one.
    for (Collider2D* collider : sceneObject().GetComponentsInChildren<Collider2D>()) {
        if (!collider->_registered || collider->_attached == this) continue;
        if (collider->FindNearestBody() != this) continue;
        // A Box2D fixture belongs to one body for life, so the collider has to give up its old one
        // before it gets another here.
        collider->Detach();
        collider->Attach();
    }
}

void Rigidbody2D::OnDisable() { DestroyBody(); }

void Rigidbody2D::OnDestroy() { DestroyBody(); }

void Rigidbody2D::CreateBody() {
    assert(_body == nullptr);
    Pose2D pose = WorldPose(transform());
    if (!IsFinite(pose.position) || !std::isfinite(pose.angle)) {
        Log::Error("PHYSICS: " + sceneObject().Path() +
                   " has no finite position; its body starts at 0");
        // Box2D asserts on positions and angles that are not finite. Only the body falls back to
        // 0; the transform keeps its value.
        pose = {};
    }
    b2BodyDef def;
    def.type = ToB2(_bodyType);
    def.position = ToB2(pose.position);
    def.angle = pose.angle;
    if (_bodyType != BodyType::Static) {
        def.linearVelocity = ToB2(_velocity);
        def.angularVelocity = _freezeRotation ? 0.0f : _angularVelocity * kDeg2Rad;
    }
    def.fixedRotation = _freezeRotation;
    def.bullet = _collisionDetection == CollisionDetection::Continuous;
    def.enabled = _simulated;
    def.gravityScale = std::isfinite(_gravityScale) ? _gravityScale : 1.0f;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    _body = _world->box2d().CreateBody(&def);
    transform().Watch(*this);
    // The pose the body really started with: after the fallback above this is 0, not the
    // transform's value.
    _syncedPosition = pose.position;
    _syncedAngle = pose.angle;
}

void Rigidbody2D::DestroyBody() {
    if (_body == nullptr) return;
    // The speeds must be read before the body goes, as the next CreateBody starts from them. The
    // part measured from transform moves is not included.
    _velocity = FromB2(_body->GetLinearVelocity());
    _angularVelocity = _body->GetAngularVelocity() * kRad2Deg;
    // Box2D destroys the fixtures with the body; the colliders find a new home at the next sync.
    std::vector<Collider2D*> orphans;
    orphans.swap(_colliders);
    for (Collider2D* collider : orphans) {
        _world->EndContacts(*collider);
        // Destroying the body frees its fixtures, so the old pointer would dangle.
        collider->_fixture = nullptr;
        collider->_attached = nullptr;
        _world->QueueAttach(*collider);
    }
    transform().Unwatch(*this);
    _world->RemoveBody(*this);
    _world->box2d().DestroyBody(_body);
    _body = nullptr;
    // Exit hooks may call back into this component, so they wait until the body is gone and _body
    // is null; a nested DestroyBody then returns at once.
    _world->DeliverEndedContacts();
}

void Rigidbody2D::WorldPoseChanged() { _world->NoteMoved(*this); }

void Rigidbody2D::SetBodyType(BodyType type) {
    _bodyType = type;
    if (_body != nullptr) {
        _body->SetType(ToB2(type));
        // Two static bodies form no trigger pair, so a new type can begin or end contacts although
        // nothing moved.
        _world->MarkChanged(*this);
        _world->Measure(*this);
    }
    if (type == BodyType::Static) {
        _velocity = {};
        _angularVelocity = 0.0f;
    }
}

Vector2 Rigidbody2D::velocity() const {
    return _body != nullptr ? FromB2(_body->GetLinearVelocity()) + _movedVelocity : _velocity;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    if (_bodyType == BodyType::Static || !IsFinite(velocity)) return;
    _velocity = velocity;
    if (_body != nullptr) _body->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
    // Both parts are radians per second and are added before the conversion: 1 + 0.5 gives about
    // 86 degrees per second.
    return _body != nullptr ? (_body->GetAngularVelocity() + _movedAngularVelocity) * kRad2Deg
                            : _angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (_bodyType == BodyType::Static || _freezeRotation || !std::isfinite(degreesPerSecond)) {
        return;
    }
    _angularVelocity = degreesPerSecond;
    if (_body != nullptr) _body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

float Rigidbody2D::rotation() const {
    // Until the sync the body still has its old angle, so the transform is the one to ask.
    if (_body == nullptr || _world->MovedSinceSync(*this)) {
        return WorldPose(transform()).angle * kRad2Deg;
    }
    return _body->GetAngle() * kRad2Deg;
}

void Rigidbody2D::SetRotation(float degrees) {
    if (!std::isfinite(degrees)) return;
    Transform& t = transform();
    const Vector3 euler = t.eulerAngles();
    t.SetEulerAngles({euler.x, euler.y, degrees});
    // Writing the transform alone would turn the body only at the next sync.
    if (_body != nullptr) _world->SyncBody(*this);
}

Vector2 Rigidbody2D::position() const {
    if (_body == nullptr || _world->MovedSinceSync(*this)) {
        return transform().position().XY();
    }
    return FromB2(_body->GetPosition());
}

void Rigidbody2D::SetPosition(Vector2 position) {
    if (!IsFinite(position)) return;
    Transform& t = transform();
    t.SetPosition({position.x, position.y, t.position().z});
    if (_body != nullptr) _world->SyncBody(*this);
}

void Rigidbody2D::Sleep() {
    if (_body != nullptr && _bodyType != BodyType::Static) _body->SetAwake(false);
}

bool Rigidbody2D::IsSleeping() const {
    return _body == nullptr || _bodyType == BodyType::Static || !_body->IsAwake();
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (_simulated == simulated) return;
    _simulated = simulated;
    if (_body == nullptr) return;
    _body->SetEnabled(simulated);
    // While the body is off, its colliders lose their searches in the trigger tracker; once it is
    // on again their pairs have to be found anew.
    _world->MarkChanged(*this);
    if (!simulated) {
        for (Collider2D* collider : _colliders) _world->EndContacts(*collider);
        // Delivery waits for the end of the loop, because an exit hook may change the collider
        // list being walked.
        _world->DeliverEndedContacts();
    }
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (!std::isfinite(scale)) return;
    _gravityScale = scale;
    if (_body != nullptr) _body->SetGravityScale(scale);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    _freezeRotation = freeze;
    if (freeze) _angularVelocity = 0.0f;
    if (_body != nullptr) _body->SetFixedRotation(freeze);
}

void Rigidbody2D::SetCollisionDetection(CollisionDetection mode) {
    _collisionDetection = mode;
    if (_body != nullptr) _body->SetBullet(mode == CollisionDetection::Continuous);
}

float Rigidbody2D::mass() const { return _body != nullptr ? _body->GetMass() : 0.0f; }

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (_body == nullptr || !IsFinite(force)) return;
    if (mode == ForceMode2D::Impulse) {
        // The true wakes a sleeping body, which would otherwise ignore the push.
        _body->ApplyLinearImpulseToCenter(ToB2(force), true);
    } else {
        _body->ApplyForceToCenter(ToB2(force), true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (_body == nullptr || !std::isfinite(torque)) return;
    if (mode == ForceMode2D::Impulse) {
        _body->ApplyAngularImpulse(torque, true);
    } else {
        _body->ApplyTorque(torque, true);
    }
}

}  // namespace sky
