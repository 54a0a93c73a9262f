#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace sky {

class SceneObject;

/// Told when the world pose of a transform it watches may have changed: that transform or one
/// of its parents was written, or its object moved to another parent. Lets a system follow the
/// objects that move instead of asking every object each frame.
class TransformWatcher {
  public:
    /// Called during the write; it must not write transforms itself.
    virtual void WorldPoseChanged() = 0;

  protected:
    ~TransformWatcher() = default;
};

/// Position, rotation and scale of a scene object relative to its parent. World values go
/// through the whole parent chain (rotation and non-uniform scale included).
class Transform {
  public:
    explicit Transform(SceneObject& owner) : _owner(owner) {}

    const Vector3& localPosition() const { return _localPosition; }
    const Quaternion& localRotation() const { return _localRotation; }
    const Vector3& localScale() const { return _localScale; }
    void SetLocalPosition(const Vector3& p) {
        _localPosition = p;
        Touch();
    }
    void SetLocalRotation(const Quaternion& q) {
        _localRotation = q;
        Touch();
    }
    void SetLocalScale(const Vector3& s) {
        _localScale = s;
        Touch();
    }

    Vector3 position() const;
    void SetPosition(const Vector3& worldPosition);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& worldRotation);
    /// Euler degrees (z is the 2D angle).
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 localEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) {
        SetLocalRotation(Quaternion::Euler(degrees));
    }
    /// The product of the scales up the chain (exact without rotated non-uniform parents).
    Vector3 lossyScale() const;

    Vector3 TransformPoint(const Vector3& localPoint) const;
    Vector3 InverseTransformPoint(const Vector3& worldPoint) const;
    Vector3 TransformDirection(const Vector3& localDirection) const {
        return rotation() * localDirection;
    }

    void Translate(const Vector3& worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(const Vector3& eulerDegrees) {
        SetLocalRotation(_localRotation * Quaternion::Euler(eulerDegrees));
    }

    SceneObject& sceneObject() const { return _owner; }
    Transform* parent() const;

    /// Tells `watcher` of every change of this transform's world pose until Unwatch, in the
    /// order watchers began. A watcher stops watching before the object leaves its scene (a
    /// component: when it is disabled), or holds the object through a Ref: destroying the
    /// object ends every watch of its transform, untold.
    void Watch(TransformWatcher& watcher);
    void Unwatch(TransformWatcher& watcher);
    /// The watchers of this transform and of every transform below it.
    int watchedBelow() const { return _watchedBelow; }

  private:
    friend class SceneObject;
    friend class Engine;

    void Touch() {
        if (_watchedBelow != 0) TellWatchers();
    }
    /// Tells the watchers of this transform and of every transform below it.
    void TellWatchers();
    /// Adds `count` (which may be negative) to the watcher counts of this transform and its
    /// parents.
    void CountWatchers(int count);
    /// Drops every watcher of this transform, which its parents then no longer count.
    void EndWatches();

    SceneObject& _owner;
    Vector3 _localPosition{};
    Quaternion _localRotation{};
    Vector3 _localScale{1.0f, 1.0f, 1.0f};
    std::vector<TransformWatcher*> _watchers;
    int _watchedBelow = 0;  // watchers of this transform and of all below it
};

}  // namespace sky
