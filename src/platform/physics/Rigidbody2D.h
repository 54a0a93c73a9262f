#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

class b2Body;

namespace sky {

class Collider2D;
class PhysicsWorld;

/// A 2D rigid body. Colliders on its object and on children without a body of their own
/// attach to it. Angles are degrees and angular speeds degrees per second; lengths are world
/// units. Setters act at once on the simulation; a written transform moves the body before the
/// next step (kinematic and static bodies teleport), and the simulation writes dynamic and
/// moving kinematic poses back to the transform after each step.
class Rigidbody2D final : public Component, private TransformWatcher {
    SKY_TYPE(Rigidbody2D)
  public:
    /// How the body moves: under forces, only by code and its velocity, or not at all.
    enum class BodyType { Dynamic, Kinematic, Static };
    /// Continuous detection also sweeps against other dynamic bodies (Box2D bullets).
    enum class CollisionDetection { Discrete, Continuous };
    /// Force: applied over the next physics step (N). Impulse: an instant change (N·s).
    enum class ForceMode2D { Force, Impulse };

    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    BodyType bodyType() const { return _bodyType; }
    /// Changes at once; a static body stops, a body made dynamic takes its mass from its colliders.
    void SetBodyType(BodyType type);

    /// World units per second. A kinematic body moved by writing its transform reports the
    /// speed of those moves too (measured between physics steps), as if it had been driven.
    Vector2 velocity() const;
    /// Ignored by static bodies.
    void SetVelocity(Vector2 velocity);
    /// Degrees per second, counter-clockwise positive; as velocity(), includes the turns of a
    /// kinematic body made by writing its transform.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    /// The body's angle in degrees (not wrapped into 0..360).
    float rotation() const;
    /// Turns the body and its transform at once.
    void SetRotation(float degrees);
    /// The body's world position.
    Vector2 position() const;
    /// Moves the body and its transform at once (a teleport).
    void SetPosition(Vector2 position);

    /// Stops simulating the body until it is moved, pushed, touched or given a new type, and
    /// zeroes its speeds: a body set to wait costs the physics steps nothing. Static bodies and
    /// bodies not yet in a world are always asleep.
    void Sleep();
    bool IsSleeping() const;

    /// Off: no simulation, no contacts (touching triggers get their exits), not hit by casts.
    bool simulated() const { return _simulated; }
    void SetSimulated(bool simulated);
    /// Locks the angle; angular velocity stays zero.
    bool freezeRotation() const { return _freezeRotation; }
    void SetFreezeRotation(bool freeze);
    CollisionDetection collisionDetection() const { return _collisionDetection; }
    void SetCollisionDetection(CollisionDetection mode);

    /// Multiplies the world's gravity for this body. Non-finite scales are ignored.
    float gravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);

    /// Kilograms, from the areas and densities of the attached colliders; 0 unless dynamic.
    float mass() const;

    /// Pushes at the centre of mass. Only dynamic bodies respond.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    /// Turns about the centre of mass (N·m, or N·m·s as an impulse). Only dynamic bodies respond.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld;
    friend class Collider2D;

    void CreateBody();
    void DestroyBody();
    void WorldPoseChanged() override;

    BodyType _bodyType = BodyType::Dynamic;
    CollisionDetection _collisionDetection = CollisionDetection::Discrete;
    bool _simulated = true;
    bool _freezeRotation = false;
    float _gravityScale = 1.0f;
    // Kept while there is no Box2D body (inactive object), handed to it when it is made.
    Vector2 _velocity{};
    float _angularVelocity = 0.0f;

    PhysicsWorld* _world = nullptr;
    b2Body* _body = nullptr;
    std::vector<Collider2D*> _colliders;  // attached while registered, kept by the colliders
    int _slot = -1;                       // index in the world's body list
    int _movedSlot = -1;  // index in the world's list of bodies moved by code since the sync
    // The transform as the simulation last saw it (see PhysicsWorld::SyncTransforms).
    Vector2 _syncedPosition{};
    float _syncedAngle = 0.0f;  // radians
    // A kinematic body's pose after the last step, and the speed of the transform moves since.
    Vector2 _stepPosition{};
    float _stepAngle = 0.0f;  // radians
    double _stepTime = -1.0;  // game seconds; < 0 before the first step
    Vector2 _movedVelocity{};
    float _movedAngularVelocity = 0.0f;  // radians per second
    // Kinematic and unmoved since the last step, with no moved speed: the step pose is the
    // synced pose and the step time is the world's last step.
    bool _atRestSinceStep = false;
    int _measuredSlot = -1;  // index in the world's list of bodies the next step measures
};

}  // namespace sky
