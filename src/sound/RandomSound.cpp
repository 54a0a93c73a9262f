#include "sound/RandomSound.h"

namespace skystack {

SKY_DEFINE_TYPE(RandomSound) {}

sky::AudioSource* RandomSound::Play(bool /*moveToRootMode*/) { return nullptr; }

}  // namespace skystack
