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
    /// Becomes the instance, then runs OnInstanceCreate.
    void OnCreate() final {
        instance() = static_cast<T*>(this);
        OnInstanceCreate();
    }
    /// The deriving class's creation work; script() is this instance by then.
    virtual void OnInstanceCreate() {}

  private:
    static sky::Ref<T>& instance() {
        static sky::EngineLocal<sky::Ref<T>> state;
        return state.Get();
    }
};

}  // namespace skystack
