#pragma once

#include "sound/AdvancedSound.h"

namespace skystack {

/// A throw-away sound carrier: at creation it moves its object to the scene root and keeps it
/// across scene loads; once the sound has finished it destroys its object.
class RemoveSoundWhenDone : public AdvancedSound {
    SKY_TYPE(RemoveSoundWhenDone)

  protected:
    void OnCreate() override;
    void SoundDone() override;
};

}  // namespace skystack
