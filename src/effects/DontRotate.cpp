#include "effects/DontRotate.h"

#include "platform/core/Transform.h"

namespace skystack {

SKY_DEFINE_TYPE(DontRotate) {}

void DontRotate::OnLateFrame() { transform().SetRotation(sky::Quaternion::Identity()); }

}  // namespace skystack
