#pragma once

#include "platform/core/Component.h"

namespace sky {
class AudioSource;
}

namespace skystack {

/// Plays one variant of a sound effect. Placeholder until sound playback exists: plays nothing.
class RandomSound : public sky::Component {
    SKY_TYPE(RandomSound)
public:
    /// Plays a variant; returns the source that plays, or nullptr when nothing plays.
    sky::AudioSource* Play(bool moveToRootMode);
};

}  // namespace skystack
