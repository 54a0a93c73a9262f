#include "flow/RestartPosition.h"

#include "platform/core/Transform.h"

namespace skystack {

SKY_DEFINE_TYPE(RestartPosition) {}

void RestartPosition::OnFirstFrame() {
    _originalPos = transform().position();
    RestartItem::OnFirstFrame();
}

void RestartPosition::Restart() { transform().SetPosition(_originalPos); }

}  // namespace skystack
