#pragma once

#include "platform/core/Engine.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/Ref.h"

namespace skystack {

/// A cached lookup of the first active T in the loaded scenes, shared by every
/// TypeReference<T>. Looked up again on each read until one is found, and again after the
/// found one is destroyed.
template <class T>
class TypeReference {
  public:
    /// The cached T, or nullptr when none is active.
    T* Reference() const {
        sky::Ref<T>& cached = reference();
        if (!cached) {
            if (T* found = sky::Find<T>()) cached = found;
        }
        return cached.Get();
    }

  private:
    static sky::Ref<T>& reference() {
        static sky::EngineLocal<sky::Ref<T>> state;
        return state.Get();
    }
};

}  // namespace skystack
