#pragma once

#include "platform/core/Component.h"

namespace skystack {

/// A sound that answers to colliders entering and leaving the trigger on its own object.
/// The hooks do nothing here; the sounds built on it decide what a contact plays.
class CollisionSoundBase : public sky::Component {
    SKY_TYPE(CollisionSoundBase)
  protected:
    void OnTriggerEnter(sky::Collider2D& /*other*/) override {}
    void OnTriggerExit(sky::Collider2D& /*other*/) override {}
};

}  // namespace skystack
