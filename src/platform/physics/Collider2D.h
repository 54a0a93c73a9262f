#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

class b2Body;
class b2Fixture;

namespace sky {

class PhysicsWorld;
class Rigidbody2D;

/// Base of the 2D colliders. A collider attaches to the nearest enabled Rigidbody2D on its
/// object or up its parents; without one it is static. Disabled, it has no contacts and casts
/// miss it. Its layer is its object's layer. Changed settings and layers take effect at the
/// next step or cast.
class Collider2D : public Component, private TransformWatcher {
    SKY_TYPE(Collider2D)
  public:
    ~Collider2D() override;

    /// Centre of the shape in the object's local units (scaled with the object).
    Vector2 offset() const { return _offset; }
    void SetOffset(Vector2 offset);
    /// A trigger reports overlaps (OnTriggerEnter/Stay/Exit) instead of colliding.
    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);
    /// Kilograms per square world unit; gives an attached dynamic body its mass.
    float density() const { return _density; }
    void SetDensity(float density);
    /// Coulomb friction, usually 0..1.
    float friction() const { return _friction; }
    void SetFriction(float friction);

    /// The body this collider moves with: the nearest enabled Rigidbody2D on its object or up
    /// its parents; nullptr when it is static on its own or not enabled.
    Rigidbody2D* attachedRigidbody() const;

  protected:
    /// The outline in the object's local units before scale.
    struct LocalBox {
        Vector2 center;
        Vector2 size;
        bool operator==(const LocalBox&) const = default;
    };

    Collider2D() = default;
    virtual LocalBox Outline() const = 0;
    /// Subclasses call it when what Outline() returns changed.
    void OutlineChanged() { SettingsChanged(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnLayerChanged() override { SettingsChanged(); }

  private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;
    friend class TriggerTracker;
    friend class PhysicsQueries;
    friend class ClosestRayHit;
    friend class LayerContactFilter;

    /// What the fixture was built from; a difference means a rebuild.
    struct BuiltShape {
        LocalBox outline;
        Vector2 center;      // in body space
        Vector2 halfSize;    // scaled
        float angle = 0.0f;  // radians, in body space
        int layer = 0;
        bool isTrigger = false;
        float density = 0.0f;
        float friction = 0.0f;
    };

    void Register();
    void Unregister();
    /// Builds the fixture on the nearest body (or a static body of its own).
    void Attach();
    /// Removes the fixture (and the own static body) without ending trigger contacts.
    void Detach();
    /// Follows field and layer changes, and moves and scale when `moved`; called by the world
    /// before steps and casts.
    void Sync(bool moved);
    void WorldPoseChanged() override;
    void SettingsChanged();
    BuiltShape ComputeShape(const Rigidbody2D* body) const;
    /// Same fixture, up to round-off in the body-space geometry.
    static bool SameShape(const BuiltShape& a, const BuiltShape& b);
    Rigidbody2D* FindNearestBody() const;

    Vector2 _offset{};
    bool _isTrigger = false;
    float _density = 1.0f;
    float _friction = 0.4f;

    PhysicsWorld* _world = nullptr;
    Rigidbody2D* _attached = nullptr;
    b2Body* _ownBody = nullptr;
    b2Fixture* _fixture = nullptr;
    BuiltShape _built;
    Vector2 _ownPosition{};  // own static body pose as last synced
    float _ownAngle = 0.0f;
    uint32_t _serial = 0;           // registration order; orders casts and contacts
    int _slot = -1;                 // index in the world's collider list
    int _staleSlot = -1;            // index in the world's list of colliders to sync
    bool _poseChanged = false;      // moved since the sync
    bool _settingsChanged = false;  // a setting or the layer changed since the sync
    bool _registered = false;
    bool _pairsChanged = false;  // listed for TriggerTracker's next look
    int _searchSlot = -1;        // TriggerTracker's search around it, while it keeps changing
};

}  // namespace sky
