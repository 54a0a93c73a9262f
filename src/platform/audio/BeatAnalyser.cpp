#include "platform/audio/BeatAnalyser.h"

#include <algorithm>
#include <cmath>

namespace sky {

namespace {

constexpr int kHopSize = 256;
// Band edges: kicks between the bass's sub octave and the snare's body, snares in the crack of
// their noise, hats on top.
constexpr float kLowFromHz = 55.0f;
constexpr float kLowToHz = 140.0f;
constexpr float kMidCentreHz = 2500.0f;
constexpr float kMidQ = 0.8f;
constexpr float kHighCutoffHz = 7000.0f;
// Hops of energy kept: enough to look before and after an onset that is reported late.
constexpr size_t kHistoryHops = 48;
// Before an onset: the hops [onset - kBeforeFrom, onset - kBeforeTo) set the level it rose from.
constexpr int kBeforeFrom = 6;
constexpr int kBeforeTo = 1;
// After it: the loudest of [onset - 1, onset + kAfter] is the hit itself.
constexpr int kAfter = 3;
// A band was hit when its energy at an onset grows by this factor over the level before...
constexpr float kRise = 1.6f;
// ...and by at least this share of the largest growth it showed lately, so a drum's bleed into
// the band of another (the snare's body under the kick's) does not count as that drum.
constexpr float kShareOfPeak[] = {0.5f, 0.6f, 0.3f};
// The largest growth is forgotten by half in about three seconds (of hops).
constexpr float kPeakDecayPerHop = 0.9975f;
// Energy below which a band counts as silent (sum of squares over a hop).
constexpr float kFloor = 1e-4f;

}  // namespace

BeatAnalyser::BeatAnalyser(int sampleRate)
    : _sampleRate(std::max(1, sampleRate)),
      _onsetTempo(_sampleRate, kHopSize),
      _hop(kHopSize, 0.0f) {
    const auto rate = static_cast<float>(_sampleRate);
    // Kicks: above the bass's sub octave, below the snare's body.
    _filters[kLow][0].c = Biquad::Design(Biquad::Kind::HighPass, kLowFromHz, 0.707f, rate);
    _filters[kLow][1].c = Biquad::Design(Biquad::Kind::LowPass, kLowToHz, 0.707f, rate);
    for (Biquad& section : _filters[kMid])
        section.c = Biquad::Design(Biquad::Kind::BandPass, kMidCentreHz, kMidQ, rate);
    for (Biquad& section : _filters[kHigh])
        section.c = Biquad::Design(Biquad::Kind::HighPass, kHighCutoffHz, 0.707f, rate);
}

void BeatAnalyser::Feed(const float* samples, size_t count, std::vector<Beat>& out) {
    while (count > 0) {
        const size_t n = std::min(count, _hop.size() - _filled);
        std::copy_n(samples, n, _hop.begin() + static_cast<std::ptrdiff_t>(_filled));
        _filled += n;
        samples += n;
        count -= n;
        if (_filled < _hop.size()) return;
        _filled = 0;
        AnalyseHop(out);
    }
}

void BeatAnalyser::AnalyseHop(std::vector<Beat>& out) {
    Energies energy{};
    for (int band = 0; band < kBands; ++band) {
        // Two sections in a row: steep skirts keep one drum out of another's band.
        Biquad first = _filters[band][0];
        Biquad second = _filters[band][1];
        float sum = 0.0f;
        for (const float x : _hop) {
            const float y = second.Process(first.Process(x));
            sum += y * y;
        }
        _filters[band] = {first, second};
        energy[band] = sum;
    }
    _history.push_back(energy);
    if (_history.size() > kHistoryHops) _history.pop_front();

    const OnsetTempo::Hop found = _onsetTempo.Process(_hop.data());
    const int64_t hop = _hopsDone++;
    if (found.beat) out.push_back({BeatEvent::Kind::Energy, Seconds(found.beatAt)});
    if (found.onset) _pending.push_back(found.onsetAt);

    // An onset is classified once the hops after it have been heard.
    auto ready = std::remove_if(_pending.begin(), _pending.end(), [&](int64_t onsetAt) {
        if (hop < onsetAt / kHopSize + kAfter) return false;
        Classify(onsetAt, out);
        return true;
    });
    _pending.erase(ready, _pending.end());
}

void BeatAnalyser::Classify(int64_t onsetAt, std::vector<Beat>& out) {
    const int64_t onsetHop = onsetAt / kHopSize;
    const int64_t newest = _hopsDone - 1;
    const int64_t oldest = newest - static_cast<int64_t>(_history.size()) + 1;
    const auto at = [&](int64_t hop) -> const Energies* {
        if (hop < oldest || hop > newest) return nullptr;
        return &_history[static_cast<size_t>(hop - oldest)];
    };
    for (int band = 0; band < kBands; ++band) {
        float before = 0.0f;
        int counted = 0;
        for (int64_t h = onsetHop - kBeforeFrom; h < onsetHop - kBeforeTo; ++h) {
            if (const Energies* e = at(h)) {
                before += (*e)[band];
                ++counted;
            }
        }
        before = counted > 0 ? before / static_cast<float>(counted) : 0.0f;
        float hit = 0.0f;
        for (int64_t h = onsetHop - 1; h <= onsetHop + kAfter; ++h)
            if (const Energies* e = at(h)) hit = std::max(hit, (*e)[band]);
        const float growth = hit - before;
        const int64_t since = onsetHop - _peakHop[band];
        _peak[band] =
            std::max(growth, _peak[band] * std::pow(kPeakDecayPerHop, static_cast<float>(since)));
        _peakHop[band] = onsetHop;
        if (hit > kFloor && hit > kRise * (before + kFloor) &&
            growth >= kShareOfPeak[band] * _peak[band]) {
            static constexpr BeatEvent::Kind kKinds[kBands] = {
                BeatEvent::Kind::Kick, BeatEvent::Kind::Snare, BeatEvent::Kind::HiHat};
            out.push_back({kKinds[band], Seconds(onsetAt)});
        }
    }
}

}  // namespace sky
