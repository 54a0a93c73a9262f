#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/audio/BeatEvent.h"
#include "platform/audio/Biquad.h"
#include "platform/audio/OnsetTempo.h"

namespace sky {

/// Finds beats in a mono stream: the pulse (energy beats) from the tempo tracker, and kicks,
/// snares and hi-hats by which bands of the spectrum jump at each onset (low, middle, high).
/// Plain code with no engine: the beat detector feeds it the music as it plays, benchmarks
/// feed it test tracks.
class BeatAnalyser {
  public:
    /// A beat at `seconds` into the stream (the time of the hit, not of its detection).
    struct Beat {
        BeatEvent::Kind kind = BeatEvent::Kind::Energy;
        double seconds = 0.0;
    };

    explicit BeatAnalyser(int sampleRate);

    /// Analyses the next `count` samples and appends the beats they complete to `out`, in
    /// the order they were found. A hit is reported a few hops after it is heard.
    void Feed(const float* samples, size_t count, std::vector<Beat>& out);
    /// The tempo heard so far, beats per minute; 0 before one is found.
    float bpm() const { return _onsetTempo.bpm(); }

  private:
    enum Band { kLow, kMid, kHigh, kBands };
    using Energies = std::array<float, kBands>;

    void AnalyseHop(std::vector<Beat>& out);
    void Classify(int64_t onsetAt, std::vector<Beat>& out);
    double Seconds(int64_t sample) const { return static_cast<double>(sample) / _sampleRate; }

    int _sampleRate;
    OnsetTempo _onsetTempo;
    std::array<std::array<Biquad, 2>, kBands> _filters;
    std::vector<float> _hop;
    size_t _filled = 0;
    int64_t _hopsDone = 0;
    std::deque<Energies> _history;  // band energy per hop, newest last
    Energies _peak{};               // the largest growth per band lately
    std::array<int64_t, kBands> _peakHop{};
    std::vector<int64_t> _pending;  // onsets (samples) waiting for the hops after them
};

}  // namespace sky
