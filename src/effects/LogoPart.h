#pragma once

#include "platform/core/Component.h"

namespace skystack {

/// A piece of a logo that scatters itself once, from the engine random: a tilt of -45 to 44
/// whole degrees, an offset of up to 2 units (depth 0), and on about half of the pieces a
/// clockwise torque of 20 to 199 on the rigid body of its own object.
class LogoPart : public sky::Component {
    SKY_TYPE(LogoPart)
  protected:
    void OnFirstFrame() override;
};

}  // namespace skystack
