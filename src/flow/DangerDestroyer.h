#pragma once

#include "platform/core/Component.h"

namespace skystack {

/// Destroys every hazard that reaches its trigger.
class DangerDestroyer : public sky::Component {
    SKY_TYPE(DangerDestroyer)
  protected:
    void OnTriggerEnter(sky::Collider2D& other) override;
};

}  // namespace skystack
