#include "platform/audio/BeatAnalyser.h"

#include <algorithm>

namespace sky {

namespace {

constexpr int kHopSize = 256;
// Band edges: kicks live under the bass, snares in the crack of their noise, hats on top.
constexpr float kLowCutoffHz = 120.0f;
constexpr float kMidCentreHz = 2500.0f;
constexpr float kMidQ = 0.8f;
constexpr float kHighCutoffHz = 7000.0f;
// Hops of energy kept: enough to look before and after an onset that is reported late.
constexpr size_t kHistoryHops = 48;
// Before an onset: the hops [onset - kBeforeFrom, onset - kBeforeTo) set the level it rose from.
constexpr int kBeforeFrom = 6;
constexpr int kBeforeTo = 1;
// After it: the loudest of [onset - 1, onset + kAfter] is the hit itself.
constexpr int kAfter = 2;
// A band whose energy grows by this factor at an onset was hit.
constexpr float kRise = 2.5f;
// Energy below which a band counts as silent (sum of squares over a hop).
constexpr float kFloor = 1e-4f;

}  // namespace

BeatAnalyser::BeatAnalyser(int sampleRate)
    : _sampleRate(std::max(1, sampleRate)),
      _onsetTempo(_sampleRate, kHopSize),
      _hop(kHopSize, 0.0f) {
    const auto rate = static_cast<float>(_sampleRate);
    _filters[kLow].c = Biquad::Design(Biquad::Kind::LowPass, kLowCutoffHz, 0.707f, rate);
    _filters[kMid].c = Biquad::Design(Biquad::Kind::BandPass, kMidCentreHz, kMidQ, rate);
    _filters[kHigh].c = Biquad::Design(Biquad::Kind::HighPass, kHighCutoffHz, 0.707f, rate);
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
        Biquad filter = _filters[band];
        float sum = 0.0f;
        for (const float x : _hop) {
            const float y = filter.Process(x);
            sum += y * y;
        }
        _filters[band] = filter;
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
        if (hit > kFloor && hit > kRise * (before + kFloor)) {
            static constexpr BeatEvent::Kind kKinds[kBands] = {
                BeatEvent::Kind::Kick, BeatEvent::Kind::Snare, BeatEvent::Kind::HiHat};
            out.push_back({kKinds[band], Seconds(onsetAt)});
        }
    }
}

}  // namespace sky
