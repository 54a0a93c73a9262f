/*
 * Feeds one mono stream to an aubio onset detector and an aubio tempo tracker side by side. Each
 * Process call copies one hop into a shared input buffer, runs both and turns their one-element
 * outputs into flags and sample positions. Both carry state between calls, so hops must come in
 * order and without gaps.
 */
#include "platform/audio/OnsetTempo.h"

#include <aubio/aubio.h>

#include <algorithm>
#include <cassert>

namespace sky {

namespace {
// Successive windows overlap by three quarters: a hop of 256 samples gives a window of 1024.
constexpr int kWindowHops = 4;
// Spectral flux answers to the attack of every drum of a kit, hats included.
constexpr const char* kOnsetMethod = "specflux";
// Closer onsets than this are one hit (a flam, a drum's own ringing).
constexpr float kMinimumGapMs = 45.0f;
// Quieter than this (dB) is silence, not a hit.
constexpr float kSilenceDb = -60.0f;
}  // namespace

struct OnsetTempo::Aubio {
    aubio_onset_t* onset = nullptr;
    aubio_tempo_t* tempo = nullptr;
    fvec_t* in = nullptr;
    fvec_t* onsetOut = nullptr;
    fvec_t* tempoOut = nullptr;
    uint_t hop = 0;

    // aubio's constructors return null on failure, so each object is checked before it is freed.
    ~Aubio() {
        if (onset != nullptr) del_aubio_onset(onset);
        if (tempo != nullptr) del_aubio_tempo(tempo);
        if (in != nullptr) del_fvec(in);
        if (onsetOut != nullptr) del_fvec(onsetOut);
        if (tempoOut != nullptr) del_fvec(tempoOut);
    }
};

OnsetTempo::OnsetTempo(int sampleRate, int hopSize) : _aubio(std::make_unique<Aubio>()) {
    // Zero or negative sizes become 1, since the casts would turn a negative into a huge unsigned
    // value.
    const auto hop = static_cast<uint_t>(std::max(1, hopSize));
    const auto rate = static_cast<uint_t>(std::max(1, sampleRate));
    _aubio->hop = hop;
    _aubio->in = new_fvec(hop);
    _aubio->onsetOut = new_fvec(1);
    _aubio->tempoOut = new_fvec(1);
    _aubio->onset = new_aubio_onset(kOnsetMethod, kWindowHops * hop, hop, rate);
    _aubio->tempo = new_aubio_tempo("default", kWindowHops * hop, hop, rate);
    if (_aubio->onset != nullptr) {
        aubio_onset_set_minioi_ms(_aubio->onset, kMinimumGapMs);
        aubio_onset_set_silence(_aubio->onset, kSilenceDb);
    }
    if (_aubio->tempo != nullptr) aubio_tempo_set_silence(_aubio->tempo, kSilenceDb);
}

// Defined here because unique_ptr needs the complete Aubio to delete it.
OnsetTempo::~OnsetTempo() = default;

OnsetTempo::Hop OnsetTempo::Process(const float* samples) {
    Hop result;
    Aubio& a = *_aubio;
    assert(a.in != nullptr);
    if (a.in == nullptr) return result;
    // Reads exactly `hop` floats, so `samples` must hold that many.
    std::copy_n(samples, a.hop, a.in->data);
    if (a.onset != nullptr) {
        aubio_onset_do(a.onset, a.in, a.onsetOut);
        if (a.onsetOut->data[0] != 0.0f) {
            result.onset = true;
            result.onsetAt = aubio_onset_get_last(a.onset);
        }
    }
    if (a.tempo != nullptr) {
        aubio_tempo_do(a.tempo, a.in, a.tempoOut);
        if (a.tempoOut->data[0] != 0.0f) {
            result.beat = true;
            result.beatAt = aubio_tempo_get_last(a.tempo);
        }
    }
    return result;
}

// Also 0 when the tracker could not be created.
float OnsetTempo::bpm() const {
    return _aubio->tempo != nullptr ? aubio_tempo_get_bpm(_aubio->tempo) : 0.0f;
}

}  // namespace sky
