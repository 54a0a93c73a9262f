/*
 * Registers the type without any fields of its own.
 */
#include "sound/CollisionSoundBase.h"

namespace skystack {

SKY_DEFINE_TYPE(CollisionSoundBase) {}

}  // namespace skystack
