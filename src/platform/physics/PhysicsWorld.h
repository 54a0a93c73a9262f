#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SlotList.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

class b2World;

namespace sky {

class TriggerTracker;
class LayerContactFilter;

/// The 2D physics module: one Box2D world for every loaded scene. Each fixed step it moves
/// bodies whose transforms code has written, simulates, writes moving bodies' poses back to
/// their transforms, then dispatches trigger contacts. The application adds it at start-up;
/// an engine without one (a test, a tool) gets one when the first physics component goes live.
class PhysicsWorld final : public EngineModule {
  public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    static constexpr int kLayerCount = 32;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The engine's world; adds one (with a log line) if the engine has none.
    static PhysicsWorld& Of(Engine& engine);
    /// The current engine's world, or nullptr when there is no engine or no world yet.
    static PhysicsWorld* Current();

    /// One fixed step: sync transforms, simulate, write poses back, dispatch triggers.
    void PhysicsStep(Engine& engine, float stepSeconds) override;
    /// Moves bodies and rebuilds colliders whose transforms, fields or layers changed since the
    /// last sync. Steps and casts call it; never during a step.
    void SyncTransforms();

    /// World units per second squared; (0, -9.81) by default.
    Vector2 gravity() const;
    void SetGravity(Vector2 gravity);

    /// The collision matrix (symmetric, all on by default). Layers outside 0..31 are logged.
    void SetLayerCollision(int a, int b, bool collide);
    bool GetLayerCollision(int a, int b) const;

    /// The Box2D world, for the physics components and queries only.
    b2World& box2d() { return *_world; }

  private:
    friend class Rigidbody2D;
    friend class Collider2D;

    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    /// Colliders left without a fixture when their body went away; attached at the next sync.
    void QueueAttach(Collider2D& collider);
    /// The fixture of `collider` was made, moved, or changed body type or simulation: its
    /// trigger pairs are found again after the next step.
    void MarkChanged(Collider2D& collider);
    void MarkChanged(Rigidbody2D& body);
    /// Code moved the transform of `body` or `collider` (or a parent): the next sync follows it.
    void NoteMoved(Rigidbody2D& body) {
        if (!MovedBodies::Contains(body)) _movedBodies.Add(body);
    }
    void NoteMoved(Collider2D& collider) {
        collider._poseChanged = true;
        if (!StaleColliders::Contains(collider)) _staleColliders.Add(collider);
    }
    /// A setting of `collider` or its object's layer changed: the next sync rebuilds it if need be.
    void NoteSettingsChanged(Collider2D& collider) {
        collider._settingsChanged = true;
        if (!StaleColliders::Contains(collider)) _staleColliders.Add(collider);
    }
    /// `collider` was built from its transform and settings as they stand.
    void ForgetStale(Collider2D& collider);
    /// `collider` is where its transform says; a changed setting still waits for the sync.
    void ForgetMoved(Collider2D& collider);
    static bool MovedSinceSync(const Rigidbody2D& body) { return MovedBodies::Contains(body); }
    /// Ends the trigger contacts of `collider`; their exits wait for DeliverEndedContacts.
    void EndContacts(Collider2D& collider);
    /// Runs the exit hooks of contacts ended since the last call.
    void DeliverEndedContacts();
    void SyncBody(Rigidbody2D& body);
    /// The items of `list` (bodies or colliders) in the order they joined the world.
    template <class T, class List>
    static std::vector<T*> InRegistrationOrder(const List& list);
    void WriteBackPoses();
    /// Kinematic bodies: the speed of the transform moves since the last step (before a step),
    /// and the pose to measure the next ones from (after it).
    void MeasureMoves(double now);
    void RecordStepPoses(double now);
    /// `body` joined the world, changed type, or (kinematic) moved: the next step measures it.
    void Measure(Rigidbody2D& body);
    /// A body at rest takes the last step's time as its own.
    void EndRest(Rigidbody2D& body) const;
    void NotePoseChanged(Rigidbody2D& body) {
        if (body._atRestSinceStep) Measure(body);
    }

    std::unique_ptr<LayerContactFilter> _filter;
    std::unique_ptr<b2World> _world;
    std::unique_ptr<TriggerTracker> _triggers;
    std::array<uint32_t, kLayerCount> _layerMasks{};
    using MovedBodies = SlotList<Rigidbody2D, &Rigidbody2D::_movedSlot>;
    using StaleColliders = SlotList<Collider2D, &Collider2D::_staleSlot>;
    using MeasuredBodies = SlotList<Rigidbody2D, &Rigidbody2D::_measuredSlot>;

    SlotList<Rigidbody2D, &Rigidbody2D::_slot> _bodies;
    SlotList<Collider2D, &Collider2D::_slot> _colliders;
    // Told by the transforms they watch and by setters; emptied by the sync (in registration
    // order, as Box2D's results depend on the order of moves) and by poses written back.
    MovedBodies _movedBodies;
    StaleColliders _staleColliders;
    // The bodies each step measures and records; a kinematic body left out is at rest since
    // the last step, whose time it then takes as its own.
    MeasuredBodies _measuredBodies;
    double _lastStepTime = -1.0;
    std::vector<Rigidbody2D*> _awakeBodies;  // scratch of WriteBackPoses
    std::vector<Ref<Collider2D>> _pendingAttach;
    uint32_t _nextSerial = 1;
    bool _stepping = false;
};

}  // namespace sky
