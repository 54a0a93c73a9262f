/*
 * Records the world position once, before the item is enrolled, and writes that same value back on
 * each restart.
 */
#include "flow/RestartPosition.h"

#include "platform/core/Transform.h"

namespace skystack {

SKY_DEFINE_TYPE(RestartPosition) {}

void RestartPosition::OnRestartItemFirstFrame() { _originalPos = transform().position(); }

void RestartPosition::Restart() { transform().SetPosition(_originalPos); }

}  // namespace skystack
