/*
 * Registers the layer type with an empty field list.
 */
#include "pause/PauseLayer.h"

#include "platform/core/Component.h"

namespace skystack {

SKY_DEFINE_TYPE(PauseLayer) {}

}  // namespace skystack
