#pragma once

#include "platform/core/Component.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/Ref.h"

namespace skystack {

/// A light single instance: the T that ran its creation hook last. T is the deriving class.
/// Nothing is looked up; `script()` is nullptr until a T is created and once it is destroyed.
template <class T>
class StaticInstance : public sky::Component {
  public:
    static T* script() { return instance().Get(); }

  protected:
    void OnCreate() override { instance() = static_cast<T*>(this); }

  private:
    static sky::Ref<T>& instance() {
        static sky::EngineLocal<sky::Ref<T>> state;
        return state.Get();
    }
};

}  // namespace skystack
