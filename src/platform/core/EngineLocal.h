#pragma once

#include <cstddef>

#include "platform/core/Engine.h"
#include "platform/core/EngineLocals.h"

namespace sky {

/// A value that each engine has a copy of, although it is declared once (usually as a static):
/// every engine starts with `State{}` and destroys its copy when it is destroyed, so two engines
/// in one process, alive together or one after the other, never see each other's value. Which
/// copy Get() reads is the current engine's (see Engine::Current). Main thread only.
template <class State>
class EngineLocal {
  public:
    /// The current engine's value; with no engine, a value of its own that no engine resets.
    State& Get() {
        Engine* engine = Engine::CurrentOrNull();
        return engine != nullptr ? engine->locals().Get<State>(_slot) : _detached;
    }
    State* operator->() { return &Get(); }

  private:
    const size_t _slot = EngineLocals::NewSlot();
    State _detached{};
};

}  // namespace sky
