#pragma once

namespace skystack {

/// Something that changes during play and can put itself back to its level-start state.
/// Implementers register with the RestartController from their first frame to their destruction.
class IRestart {
  public:
    virtual ~IRestart() = default;
    /// Back to the level-start state. Must not register or unregister anything.
    virtual void Restart() = 0;
};

}  // namespace skystack
