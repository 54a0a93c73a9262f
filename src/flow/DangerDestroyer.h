#pragma once

#include "platform/core/Component.h"

namespace skystack {

/// Destroys the loose hazards that reach its trigger: those physics moves (fired projectiles,
/// fallen pieces). The level's own hazards are moved by the level, not by physics, and stay,
/// so a retry finds the level as it was built.
class DangerDestroyer : public sky::Component {
    SKY_TYPE(DangerDestroyer)
  protected:
    void OnTriggerEnter(sky::Collider2D& other) override;
};

}  // namespace skystack
