#pragma once

#include <cstdint>
#include <limits>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sky {
class AudioSource;
}

namespace skystack {

/// Plays an ambient sound again and again, at random intervals of game time, a limited
/// number of times; after the last play it disables itself.
class RandomIntervalSound : public sky::Component {
    SKY_TYPE(RandomIntervalSound)

  protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

  private:
    void DrawNextInterval();
    void PlayOnce();

    float _intervalRndStart = 5.0f;
    float _intervalRndEnd = 10.0f;
    /// The default means without limit.
    int32_t _plays = std::numeric_limits<int32_t>::max();
    sky::Ref<sky::AudioSource> _audioSource;
    float _timeToNextPlay = 0.0f;
    int32_t _playCount = 0;
};

}  // namespace skystack
