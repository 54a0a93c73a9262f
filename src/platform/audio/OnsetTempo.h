#pragma once

#include <cstdint>
#include <memory>

namespace sky {

/// Onset and tempo tracking on a mono stream fed one hop at a time. The engine's one use of
/// aubio, kept in one file so other builds (the web) have a single place to port.
class OnsetTempo {
  public:
    /// What one hop brought. Positions are samples since the first hop fed.
    struct Hop {
        bool onset = false;
        int64_t onsetAt = 0;
        bool beat = false;
        int64_t beatAt = 0;
    };

    /// `hopSize` samples per Process call, analysed in windows of four hops.
    OnsetTempo(int sampleRate, int hopSize);
    ~OnsetTempo();
    OnsetTempo(const OnsetTempo&) = delete;
    OnsetTempo& operator=(const OnsetTempo&) = delete;

    /// Analyses the next `hopSize` samples.
    Hop Process(const float* samples);
    /// The tempo heard so far in beats per minute; 0 before one is found.
    float bpm() const;

  private:
    struct Aubio;
    std::unique_ptr<Aubio> _aubio;
};

}  // namespace sky
