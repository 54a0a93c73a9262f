#pragma once

#include "platform/audio/BeatEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sky {
class BeatDetector;
}

namespace skystack {

/// Pulses its object's scale on every kick of the music: towards 1.2 for 0.3 seconds after a
/// kick, then back towards 1, easing a fifth of the way each frame. It starts at scale 0 and
/// grows in once the first 0.3 seconds have passed.
class ScaleToBeat : public sky::Component {
    SKY_TYPE(ScaleToBeat)
  public:
    /// The detector to follow (authored); none leaves it resting at scale 1.
    sky::Ref<sky::BeatDetector> detection;

    /// Its beat callback.
    void MyCallbackEventHandler(const sky::BeatEvent& event);

  protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    /// Unsubscribes, so no beat reaches a destroyed component.
    void OnDestroy() override;

  private:
    float _extraSpeed2 = 0.0f;
    float _extraSpeedEased2 = 0.0f;
    float _timeSinceKick = 0.0f;
};

}  // namespace skystack
