#pragma once

#include <vector>

#include "platform/audio/BeatAnalyser.h"
#include "platform/audio/BeatEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace sky {

class MusicTap;

/// Listens to the music as it is mixed and raises BeatDetected for every beat it hears:
/// energy beats on the pulse, and kicks, snares and hi-hats. The music is analysed once per
/// frame on the main thread; the audio thread only copies it into a ring and never waits.
/// With no audio device (headless, muted) the music is still mixed silently for it, so beats
/// come all the same and a headless run repeats exactly.
///
/// One detector listens at a time; another one warns and stays quiet.
class BeatDetector : public Component {
    SKY_TYPE(BeatDetector)
  public:
    /// Raised once per beat, in the order heard, during this component's frame hook.
    /// Subscribers remove themselves before they are destroyed.
    Event<const BeatEvent&> BeatDetected;

    BeatDetector();

    /// The tempo heard so far, beats per minute; 0 before one is found.
    float bpm() const { return _analyser.bpm(); }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

  private:
    BeatAnalyser _analyser;
    MusicTap* _tap = nullptr;  // while listening
    std::vector<float> _samples;
    std::vector<BeatAnalyser::Beat> _beats;
};

}  // namespace sky
