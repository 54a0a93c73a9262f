#pragma once

#include "platform/core/Engine.h"

namespace sky {

/// A value that belongs to the running engine although it is stored in a static: it returns
/// to `State{}` when that engine is destroyed, so two engines in one process (two tests)
/// never see each other's value. Main thread only.
template <class State>
class EngineLocal {
  public:
    /// The value for the running engine; with no engine running, a value nothing resets.
    State& Get() {
        if (!_armed) {
            if (Engine* engine = Engine::CurrentOrNull()) {
                _value = State{};
                _armed = true;
                engine->AtTeardown([this] {
                    _value = State{};
                    _armed = false;
                });
            }
        }
        return _value;
    }
    State* operator->() { return &Get(); }

  private:
    State _value{};
    bool _armed = false;
};

}  // namespace sky
