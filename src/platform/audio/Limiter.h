#pragma once

namespace sky {

/// Keeps interleaved stereo at or below a ceiling without adding latency: when a frame would
/// go over, the gain falls at once to what that frame needs, then recovers smoothly over the
/// release time. Both channels share one gain, so the stereo image does not shift. The
/// puller's thread only.
class Limiter {
  public:
    /// `ceilingDb` in dB below full scale (-1 leaves 1 dB of headroom); `releaseSeconds` is the
    /// time constant of the recovery at `sampleRate` frames per second.
    Limiter(float ceilingDb, float releaseSeconds, int sampleRate);

    /// Limits `frames` interleaved stereo frames in place. Non-finite samples become silence.
    void Process(float* interleaved, int frames);

    /// The ceiling as a linear level, 0..1.
    float ceiling() const { return _ceiling; }
    /// The gain applied to the last frame processed, 0..1.
    float gain() const { return _gain; }

  private:
    float _ceiling;
    float _recovery;  // share of the way back to unity gain kept per frame
    float _gain = 1.0f;
};

}  // namespace sky
