/*
 * Computes world poses on demand by walking the parent chain, since only local values are stored.
 * World setters convert their input into the parent's space and go through the local setters,
 * which notify watchers. Watcher counts kept along the chain let a write skip every branch that
 * nobody watches.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cassert>

#include "platform/core/SceneObject.h"

namespace sky {

void Transform::Watch(TransformWatcher& watcher) {
    assert(std::find(_watchers.begin(), _watchers.end(), &watcher) == _watchers.end());
    _watchers.push_back(&watcher);
    CountWatchers(1);
}

void Transform::Unwatch(TransformWatcher& watcher) {
    const auto it = std::find(_watchers.begin(), _watchers.end(), &watcher);
    if (it == _watchers.end()) return;
    _watchers.erase(it);
    CountWatchers(-1);
}

void Transform::CountWatchers(int count) {
    // Every ancestor carries the count too, so a write high in the tree knows from its own number
    // whether anything below is watched.
    for (Transform* t = this; t != nullptr; t = t->parent()) t->_watchedBelow += count;
}

void Transform::EndWatches() {
    // Reads the size before the list is cleared; the other way round the parents would keep
    // counting watchers that are gone.
    CountWatchers(-static_cast<int>(_watchers.size()));
    _watchers.clear();
}

void Transform::TellWatchers() {
    // Iterates the live list, so a callback must not add or remove watchers of this transform.
    for (TransformWatcher* watcher : _watchers) watcher->WorldPoseChanged();
    for (size_t i = 0; i < _owner.ChildCount(); ++i) {
        Transform& child = _owner.GetChild(i)->transform();
        if (child._watchedBelow != 0) child.TellWatchers();
    }
}

Transform* Transform::parent() const {
    SceneObject* p = _owner.parent();
    return p ? &p->transform() : nullptr;
}

Vector3 Transform::TransformPoint(const Vector3& localPoint) const {
    // Scale, then rotation, then translation, at each level from here up to the root. Without
    // rotation, scale 2 and position 5 take a local x of 3 to 2 * 3 + 5 = 11.
    Vector3 p = _localPosition + _localRotation * Vector3::Scale(_localScale, localPoint);
    for (const Transform* t = parent(); t != nullptr; t = t->parent()) {
        p = t->_localPosition + t->_localRotation * Vector3::Scale(t->_localScale, p);
    }
    return p;
}

static Vector3 SafeDivide(const Vector3& v, const Vector3& s) {
    // An axis scaled to 0 has no inverse; it yields 0 instead of infinity or NaN.
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

Vector3 Transform::InverseTransformPoint(const Vector3& worldPoint) const {
    const Transform* p = parent();
    // Recurses to the root first, then undoes each level on the way down in reverse order:
    // translation, rotation, scale.
    const Vector3 inParent = p ? p->InverseTransformPoint(worldPoint) : worldPoint;
    return SafeDivide(_localRotation.Inverse() * (inParent - _localPosition), _localScale);
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const Vector3& worldPosition) {
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(worldPosition) : worldPosition);
}

Quaternion Transform::rotation() const {
    Quaternion q = _localRotation;
    for (const Transform* t = parent(); t != nullptr; t = t->parent()) q = t->_localRotation * q;
    return q;
}

void Transform::SetRotation(const Quaternion& worldRotation) {
    const Transform* p = parent();
    // Normalizing keeps rounding errors in the product from building up in the stored rotation.
    SetLocalRotation(p ? (p->rotation().Inverse() * worldRotation).Normalized()
                       : worldRotation.Normalized());
}

Vector3 Transform::lossyScale() const {
    Vector3 s = _localScale;
    for (const Transform* t = parent(); t != nullptr; t = t->parent()) {
        s = Vector3::Scale(s, t->_localScale);
    }
    return s;
}

}  // namespace sky
