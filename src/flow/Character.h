#pragma once

#include "flow/IRestart.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sky {
class Rigidbody2D;
}

namespace skystack {

class Danger;

/// The figure carried up the tower. While alive its body is kinematic and only the tower
/// moves it; a hazard touching it kills it once per attempt, which collapses the tower and
/// flings the character up and spinning.
class Character : public sky::Component, public IRestart {
    SKY_TYPE(Character)
  public:
    /// Died in the current attempt.
    bool HasDied() const { return _hasDied; }
    /// Alive, kinematic and still, back at its start position, showing "Build".
    void Restart() override;
    /// Shows on screen that a block could not lift it (the "NotLifted" animation of its
    /// animator); nothing once it has died.
    void ShowNotLifted();

  protected:
    void OnFirstFrame() override;
    void OnTriggerEnter(sky::Collider2D& other) override;

  private:
    /// Dies once per attempt, saying in the log which hazard did it.
    void Die(const Danger& killer);

    bool _hasDied = false;
    sky::Vector3 _startPos;
    sky::Ref<sky::Rigidbody2D> _body;
};

}  // namespace skystack
