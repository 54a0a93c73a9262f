#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace skystack {

/// Base of the scene's state holders: a value of the enumeration E (which has a `None`, the
/// value before anything is set) that raises Changed on every real change.
template <class E>
class ObservedState : public sky::Component {
  public:
    using State = E;

    /// Raised once per real change of the state, after the new value is stored.
    sky::Event<> Changed;

    /// The current state.
    State GetState() const { return _state; }
    /// Stores `state` and raises Changed, unless it is the current state (then nothing).
    void SetState(State state) {
        if (state == _state) return;
        _state = state;
        Changed.Raise();
    }

  protected:
    State _state = State::None;
};

}  // namespace skystack
