#pragma once

#include "platform/audio/BeatEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sky {
class BeatDetector;
class SimpleAnimation;
}  // namespace sky

namespace skystack {

/// Plays the animation on its own object once on every energy beat of the music.
class AnimateToBeat : public sky::Component {
    SKY_TYPE(AnimateToBeat)
  public:
    /// The detector to follow; when left empty, the first one in the scene.
    sky::Ref<sky::BeatDetector> detection;

    /// Its beat callback.
    void OnBeat(const sky::BeatEvent& event);

  protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

  private:
    sky::Ref<sky::SimpleAnimation> _animation;
};

}  // namespace skystack
