/*
 * Records the world rotation once, before the item is enrolled, and writes that same value back on
 * each restart.
 */
#include "flow/RestartRotation.h"

#include "platform/core/Transform.h"

namespace skystack {

SKY_DEFINE_TYPE(RestartRotation) {}

void RestartRotation::OnRestartItemFirstFrame() { _originalRotation = transform().rotation(); }

void RestartRotation::Restart() { transform().SetRotation(_originalRotation); }

}  // namespace skystack
