#include "flow/RestartItem.h"

#include "flow/RestartController.h"
#include "platform/core/Engine.h"

namespace skystack {

SKY_DEFINE_TYPE(RestartItem) {}

void RestartItem::OnFirstFrame() {
    if (auto* controller = sky::Find<RestartController>()) controller->Add(*this);
}

void RestartItem::OnDestroy() {
    if (auto* controller = sky::Find<RestartController>()) controller->Remove(*this);
}

}  // namespace skystack
