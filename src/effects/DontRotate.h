#pragma once

#include "platform/core/Component.h"

namespace skystack {

/// Keeps its object upright in the world whatever its parents do, so a label on a turning
/// part stays readable. Works in the late-frame hook, after every part has turned.
class DontRotate : public sky::Component {
    SKY_TYPE(DontRotate)
  protected:
    void OnLateFrame() override;
};

}  // namespace skystack
