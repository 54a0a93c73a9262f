/*
 * Runs the subclass's first-frame work before enrolling, so a restart pass finds its start values
 * already recorded.
 */
#include "flow/RestartItem.h"

#include "flow/RestartController.h"
#include "platform/core/Engine.h"

namespace skystack {

SKY_DEFINE_TYPE(RestartItem) {}

void RestartItem::OnFirstFrame() {
    OnRestartItemFirstFrame();
    RestartController::Enrol(*this);
}

}  // namespace skystack
