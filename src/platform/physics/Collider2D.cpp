/*
 * Keeps a Box2D fixture in step with a collider's settings, place in the tree and pose. Enabling
 * registers the collider with the world, starts watching its transform and builds the fixture.
 * Setters and transform changes only leave a note with the world; Sync later compares the current
 * state with what was built, and moves the static body or rebuilds through Detach and Attach.
 * Disabling or destroying ends the contacts and takes everything down again.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Box2DBridge.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace sky {

namespace {
// Box2D needs some area; smaller boxes are grown to this half size.
constexpr float kMinHalfSize = 0.5f * b2_linearSlop;

bool Near(float a, float b) { return std::fabs(a - b) <= 1e-5f * (1.0f + std::fabs(a)); }
bool Near(Vector2 a, Vector2 b) { return Near(a.x, b.x) && Near(a.y, b.y); }
}  // namespace

SKY_DEFINE_TYPE(Collider2D) {
    fields.Field("offset", &Collider2D::_offset);
    fields.Field("isTrigger", &Collider2D::_isTrigger);
    fields.Field("density", &Collider2D::_density);
    fields.Field("friction", &Collider2D::_friction);
}

// The fixture's user data points at this object, so it must be unregistered before its memory
// goes.
Collider2D::~Collider2D() { assert(!_registered && "a collider outlived its lifecycle hooks"); }

void Collider2D::SetOffset(Vector2 offset) {
    _offset = offset;
    SettingsChanged();
}

void Collider2D::SetIsTrigger(bool isTrigger) {
    _isTrigger = isTrigger;
    SettingsChanged();
}

void Collider2D::SetDensity(float density) {
    _density = density;
    SettingsChanged();
}

void Collider2D::SetFriction(float friction) {
    _friction = friction;
    SettingsChanged();
}

void Collider2D::SettingsChanged() {
    // Changes made while unregistered need no note, because Attach reads the current fields when
    // the collider registers. Until the first registration _world is null.
    if (_registered) _world->NoteSettingsChanged(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // The tree decides; the fixture follows at the next sync.
    return _registered ? FindNearestBody() : nullptr;
}

void Collider2D::OnEnable() { Register(); }

void Collider2D::OnDisable() { Unregister(); }

// After an OnDisable this finds the collider unregistered and does nothing.
void Collider2D::OnDestroy() { Unregister(); }

void Collider2D::Register() {
    if (_registered) return;
    _world = &PhysicsWorld::Of(Engine::Current());
    _world->AddCollider(*this);
    // Must be set before Attach, which asserts it.
    _registered = true;
    transform().Watch(*this);
    Attach();
}

void Collider2D::Unregister() {
    if (!_registered) return;
    // Cleared first, so that a setter or another Unregister called during the teardown returns
    // without touching the world.
    _registered = false;
    transform().Unwatch(*this);
    // Contacts end while the fixture still exists; Detach doesn't end trigger contacts itself.
    _world->EndContacts(*this);
    Detach();
    _world->RemoveCollider(*this);
    // Last: the exits run game code, which may change the world again.
    _world->DeliverEndedContacts();
}

Rigidbody2D* Collider2D::FindNearestBody() const {
    for (const SceneObject* o = &sceneObject(); o != nullptr; o = o->parent()) {
        for (size_t i = 0; i < o->ComponentCount(); ++i) {
            auto* body = ComponentClass::Cast<Rigidbody2D>(o->GetComponentAt(i));
            // A Rigidbody2D without a Box2D body is passed over and the search goes on, first
            // among the same object's components, then up the parents.
            if (body != nullptr && body->_body != nullptr) return body;
        }
    }
    return nullptr;
}

Collider2D::BuiltShape Collider2D::ComputeShape(const Rigidbody2D* body) const {
    BuiltShape shape;
    shape.outline = Outline();
    shape.layer = sceneObject().layer();
    shape.isTrigger = _isTrigger;
    // Negative and non-finite values become 0, since Box2D expects a finite density of at least 0.
    shape.density = std::isfinite(_density) ? std::max(_density, 0.0f) : 0.0f;
    shape.friction = std::isfinite(_friction) ? std::max(_friction, 0.0f) : 0.0f;

    // The box in the frame of the body's object, through the local transforms in between, so
    // a child collider keeps its exact place however the body moves.
    const SceneObject* bodyObject = body != nullptr ? &body->sceneObject() : &sceneObject();
    // The walk stops below the body's object, whose scale is applied afterwards because a Box2D
    // body has none. For example, offset (1, 0) on an unscaled child at (2, 0) gives (3, 0), and a
    // body scale of 2 makes it (6, 0). Without a body the loop doesn't run, and the offset is
    // scaled by the object's own world scale.
    Vector3 center{shape.outline.center};
    Quaternion turn = Quaternion::Identity();
    for (const SceneObject* o = &sceneObject(); o != bodyObject && o != nullptr; o = o->parent()) {
        const Transform& t = o->transform();
        center = t.localPosition() + t.localRotation() * Vector3::Scale(t.localScale(), center);
        turn = t.localRotation() * turn;
    }
    const Vector3 bodyScale = bodyObject->transform().lossyScale();
    const Vector3 ownScale = transform().lossyScale();
    shape.center = {center.x * bodyScale.x, center.y * bodyScale.y};
    shape.angle = ZAngle(turn);
    // A mirrored object has a negative scale, but a half size must be positive: size 2 at scale -3
    // gives 3.
    shape.halfSize = {std::fabs(shape.outline.size.x * ownScale.x) * 0.5f,
                      std::fabs(shape.outline.size.y * ownScale.y) * 0.5f};
    return shape;
}

void Collider2D::Attach() {
    assert(_registered && _fixture == nullptr && _ownBody == nullptr);
    Rigidbody2D* body = FindNearestBody();
    b2Body* target = nullptr;
    if (body != nullptr) {
        target = body->_body;
        _attached = body;
        body->_colliders.push_back(this);
    } else {
        Pose2D pose = WorldPose(transform());
        // A pose that isn't finite puts the static body at the origin, unturned, so Box2D never
        // gets such numbers here.
        if (!IsFinite(pose.position) || !std::isfinite(pose.angle)) pose = {};
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(pose.position);
        def.angle = pose.angle;
        _ownBody = _world->box2d().CreateBody(&def);
        // Remembered so that Sync can tell a real move from an unchanged pose.
        _ownPosition = pose.position;
        _ownAngle = pose.angle;
        target = _ownBody;
    }
    _built = ComputeShape(body);
    _world->ForgetStale(*this);

    // Only this copy is grown to the minimum. _built keeps the computed size, so a tiny box with
    // finite values still matches at the next Sync and isn't rebuilt each time.
    Vector2 half = _built.halfSize;
    if (!IsFinite(half) || !IsFinite(_built.center) || !std::isfinite(_built.angle)) {
        Log::Error("PHYSICS: collider on " + sceneObject().Path() + " has no finite shape");
        half = {kMinHalfSize, kMinHalfSize};
        _built.center = {};
        _built.angle = 0.0f;
    } else if (half.x < kMinHalfSize || half.y < kMinHalfSize) {
        // A box that is thin only because of its scale is grown without a warning.
        if (_built.outline.size.x <= 0.0f || _built.outline.size.y <= 0.0f) {
            Log::Warning("PHYSICS: collider on " + sceneObject().Path() +
                         " has no area; using the smallest box");
        }
        half = {std::max(half.x, kMinHalfSize), std::max(half.y, kMinHalfSize)};
    }
    b2PolygonShape polygon;
    polygon.SetAsBox(half.x, half.y, ToB2(_built.center), _built.angle);
    b2FixtureDef def;
    def.shape = &polygon;
    def.density = _built.density;
    def.friction = _built.friction;
    def.isSensor = _built.isTrigger;
    // ColliderOf reads this pointer back from the fixture.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    _fixture = target->CreateFixture(&def);
    _world->MarkChanged(*this);
}

void Collider2D::Detach() {
    if (_fixture != nullptr) {
        // The fixture goes before the own body: destroying a body frees its fixtures too, which
        // would leave _fixture dangling.
        _fixture->GetBody()->DestroyFixture(_fixture);
        _fixture = nullptr;
    }
    if (_attached != nullptr) {
        std::erase(_attached->_colliders, this);
        _attached = nullptr;
    }
    if (_ownBody != nullptr) {
        _world->box2d().DestroyBody(_ownBody);
        _ownBody = nullptr;
    }
}

// Settings are copied, so they compare exactly. The geometry is worked out anew through the
// transforms and may differ in its last digits, which mustn't cause a rebuild. The layer isn't
// part of the fixture definition, yet a change of it counts, so the contacts are made anew as
// well.
bool Collider2D::SameShape(const BuiltShape& a, const BuiltShape& b) {
    return a.outline == b.outline && a.layer == b.layer && a.isTrigger == b.isTrigger &&
           a.density == b.density && a.friction == b.friction && Near(a.center, b.center) &&
           Near(a.halfSize, b.halfSize) &&
           std::fabs(std::remainder(a.angle - b.angle, 2.0f * kPi)) <= 1e-5f;
}

void Collider2D::WorldPoseChanged() { _world->NoteMoved(*this); }

void Collider2D::Sync(bool moved) {
    if (!_registered) return;
    // With no fixture there is nothing to compare; Attach reads pose and settings afresh.
    if (_fixture == nullptr) {
        Attach();
        return;
    }
    // The shape is stored in body space, so moving the static body is enough and the fixture
    // survives. A pose that isn't finite leaves the body where it was.
    if (moved && _ownBody != nullptr) {
        const Pose2D pose = WorldPose(transform());
        if (IsFinite(pose.position) && std::isfinite(pose.angle) &&
            !SamePose(pose, {_ownPosition, _ownAngle})) {
            _ownPosition = pose.position;
            _ownAngle = pose.angle;
            _ownBody->SetTransform(ToB2(pose.position), pose.angle);
            _world->MarkChanged(*this);
            // Static bodies never wake; bodies resting on this one must notice it moved.
            for (b2ContactEdge* edge = _ownBody->GetContactList(); edge; edge = edge->next) {
                edge->other->SetAwake(true);
            }
        }
    }
    // The search for a nearer body is made only after a move and only if the shape still matches;
    // in the other cases Attach does its own search.
    if (SameShape(ComputeShape(_attached), _built) && (!moved || FindNearestBody() == _attached)) {
        return;
    }
    // Attach asserts that neither a fixture nor an own body is left, so Detach must come first.
    Detach();
    Attach();
}

}  // namespace sky
