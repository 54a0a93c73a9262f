#include "flow/RestartRotation.h"

#include "platform/core/Transform.h"

namespace skystack {

SKY_DEFINE_TYPE(RestartRotation) {}

void RestartRotation::OnFirstFrame() {
    _originalRotation = transform().rotation();
    RestartItem::OnFirstFrame();
}

void RestartRotation::Restart() { transform().SetRotation(_originalRotation); }

}  // namespace skystack
