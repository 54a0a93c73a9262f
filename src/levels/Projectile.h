#pragma once

#include "platform/core/Component.h"

namespace skystack {

/// A shot that leaves play by itself: once in flight (its body dynamic) it is destroyed when it
/// is below the main camera's view, beyond the view's sides, or older than its lifetime, so
/// fired shots never pile up. A shot still held at its cannon's muzzle belongs to the cannon:
/// held, it costs no frame work, as every cannon of a long level keeps one waiting.
class Projectile : public sky::Component {
    SKY_TYPE(Projectile)
  public:
    /// Seconds of game time in flight before it is removed wherever it is.
    float lifetime = 10.0f;
    /// How far past the view's bottom or sides it may go before it counts as out of play,
    /// world units (so it leaves the picture before it vanishes).
    float margin = 2.0f;

    /// Whether a shot at `position`, `age` seconds old, is out of play for the main camera.
    bool IsOutOfPlay(sky::Vector3 position, float age) const;

    /// Called by the cannon that readies the shot, and as it fires it.
    void Hold() { _held = true; }
    void Release();

  protected:
    void OnFrame() override;

  private:
    float _age = 0.0f;
    bool _held = false;
};

}  // namespace skystack
