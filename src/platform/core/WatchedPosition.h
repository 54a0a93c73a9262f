#pragma once

#include <functional>
#include <utility>

#include "platform/core/Transform.h"

namespace sky {

/// A transform's world position kept between its moves, for components asked it every frame
/// whose objects rarely move. It keeps the value only while it watches that transform (the
/// owner watches from OnEnable to OnDisable); otherwise each ask reads the position afresh.
/// `moved`, if given, is called during each write that moves it (it must not read the
/// position or write transforms).
class WatchedPosition final : private TransformWatcher {
  public:
    WatchedPosition() = default;
    WatchedPosition(const WatchedPosition&) = delete;
    WatchedPosition& operator=(const WatchedPosition&) = delete;

    void Watch(Transform& transform, std::function<void()> moved = {}) {
        Unwatch();
        transform.Watch(*this);
        _watched = &transform;
        _moved = std::move(moved);
    }
    void Unwatch() {
        if (_watched != nullptr) _watched->Unwatch(*this);
        _watched = nullptr;
        _known = false;
        _moved = nullptr;
    }

    Vector3 Of(const Transform& transform) const {
        if (&transform != _watched) return transform.position();
        if (!_known) {
            _position = transform.position();
            _known = true;
        }
        return _position;
    }

  private:
    void WorldPoseChanged() override {
        _known = false;
        if (_moved) _moved();
    }

    Transform* _watched = nullptr;
    std::function<void()> _moved;
    mutable Vector3 _position;
    mutable bool _known = false;
};

}  // namespace sky
