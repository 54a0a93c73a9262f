#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace sky {

/// A weak handle to an Object: reads as none once its target is destroyed. Use it for every
/// stored reference; raw pointers only for the duration of a call.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}              // NOLINT: implicit null is the point
    Ref(T* target) : _target(target) {  // NOLINT: implicit from a live pointer
        if (target != nullptr) _life = static_cast<const Object*>(target)->_life;
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : Ref(static_cast<T*>(other.Get())) {}  // NOLINT

    /// The target, or nullptr once it has been destroyed.
    T* Get() const { return _life.expired() ? nullptr : _target; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

  private:
    T* _target = nullptr;
    std::weak_ptr<char> _life;
};

}  // namespace sky
