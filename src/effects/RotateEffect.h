#pragma once

#include "platform/core/Component.h"

namespace skystack {

/// Spins its object about its local z axis at one full turn per second of game time,
/// counter-clockwise.
class RotateEffect : public sky::Component {
    SKY_TYPE(RotateEffect)
  protected:
    void OnFrame() override;
};

}  // namespace skystack
