/*
 * Renders layered sounds and single notes into mono buffers. RenderSound fits layers into a fixed
 * duration and can make the result loop, while RenderNote sizes its buffer from how long the note
 * is held; both mix through AddLayer and then run the recipe's effects on the sum. Glide and
 * Envelope supply the moving values, which AddLayer samples once per control block and
 * interpolates. Random numbers come from the given seed, and SoundFrames and NoteFrames give the
 * lengths without rendering.
 */
#include "platform/audio/synth/Synthesizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/audio/synth/Effects.h"
#include "platform/core/Pcg32.h"

namespace sky::synth {

namespace {

constexpr float kDt = 1.0f / kRenderRate;
// Cut-off layers and one-shots end with a fade this long instead of a click.
constexpr float kEdgeFade = 0.003f;
// Envelopes, glides and filter sweeps are computed this often (samples).
constexpr size_t kControl = 16;

/// sin(2 pi x) for x in [0, 1), from a table: the synthesiser calls it per sample per voice.
class SineTable {
  public:
    SineTable() {
        for (size_t i = 0; i < _table.size(); ++i) {
            _table[i] = static_cast<float>(
                std::sin(2.0 * std::numbers::pi * static_cast<double>(i) / kSize));
        }
    }
    // Interpolates between neighbouring entries, and the table has one extra so that `i + 1`
    // exists for the last. The clamp covers a phase that rounding has pushed to exactly 1: x =
    // 4096 gives i = 4095 and t = 1, which reads the final entry.
    float operator()(float phase) const {
        const float x = phase * kSize;
        const int i = std::clamp(static_cast<int>(x), 0, kSize - 1);
        const float t = x - static_cast<float>(i);
        return _table[static_cast<size_t>(i)] +
               t * (_table[static_cast<size_t>(i) + 1] - _table[static_cast<size_t>(i)]);
    }

  private:
    static constexpr int kSize = 4096;
    std::array<float, kSize + 1> _table{};
};

const SineTable& Sine() {
    static const SineTable table;
    return table;
}

// Floor rather than truncation, so negative phases from modulation wrap too: -0.25 becomes 0.75.
float Wrap(float phase) { return phase - std::floor(phase); }

/// Band-limited step correction (polyBLEP) at phase `t` for a step of `dt` per sample.
float PolyBlep(float t, float dt) {
    if (dt <= 0.0f) return 0.0f;
    // Just after the step the correction starts at -1, and just before it ends at +1. For the saw
    // that gives -1 + 1 = 0 and 1 - 1 = 0, so the jump passes through its midpoint.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float Oscillator(Layer::Wave wave, float phase, float dt, float duty) {
    switch (wave) {
        case Layer::Wave::Sine:
            return Sine()(phase);
        case Layer::Wave::Triangle:
            return 1.0f - 4.0f * std::fabs(phase - 0.5f);
        case Layer::Wave::Saw:
            return 2.0f * phase - 1.0f - PolyBlep(phase, dt);
        case Layer::Wave::Square: {
            // Centred, so narrow pulses carry no DC.
            const float naive = (phase < duty ? 1.0f : -1.0f) - (2.0f * duty - 1.0f);
            // The rise sits at phase 0 and the fall at `duty`. Shifting the phase by 1 - duty
            // brings the fall to 0, where PolyBlep expects a step, and the minus sign turns it
            // downwards.
            return naive + PolyBlep(phase, dt) - PolyBlep(Wrap(phase + 1.0f - duty), dt);
        }
        case Layer::Wave::Noise:
            return 0.0f;  // drawn by the caller
    }
    return 0.0f;
}

/// Adds `layer` into `out` from `offset` for `seconds`, a note held `gate` seconds.
void AddLayer(const Layer& layer, float seconds, float gate, float ratio, uint32_t seed,
              std::vector<float>& out, size_t offset) {
    // The offset check also protects the unsigned subtraction on the next line from wrapping.
    if (seconds <= 0.0f || offset >= out.size()) return;
    const size_t frames = std::min(static_cast<size_t>(seconds * kRenderRate), out.size() - offset);
    Glide frequency = layer.frequency;
    // A negative glide time means the whole length of the layer. It is resolved on copies because
    // the layer is shared between notes of different lengths.
    if (frequency.time < 0.0f) frequency.time = seconds;
    Glide fmIndex = layer.fmIndex;
    if (fmIndex.time < 0.0f) fmIndex.time = seconds;
    LayerFilter filterSpec = layer.filter;
    if (filterSpec.cutoff.time < 0.0f) filterSpec.cutoff.time = seconds;

    Pcg32 random(seed);
    const int copies = std::max(1, layer.unison);
    std::vector<float> phases(static_cast<size_t>(copies));
    std::vector<float> detunes(static_cast<size_t>(copies), 1.0f);
    for (int k = 0; k < copies; ++k) {
        phases[static_cast<size_t>(k)] =
            copies > 1 ? static_cast<float>(random.NextDouble()) : 0.0f;
        if (copies > 1) {
            // Copies spread evenly around the true pitch: 3 copies with a spread of 20 cents sit
            // at -10, 0 and +10.
            const float cents = layer.unisonSpread * (static_cast<float>(k) / (copies - 1) - 0.5f);
            detunes[static_cast<size_t>(k)] = std::exp2(cents / 1200.0f);
        }
    }
    // Copies with unrelated phases add in power, not amplitude, so 4 of them are scaled by 0.5 to
    // keep the loudness steady.
    const float copyGain = 1.0f / std::sqrt(static_cast<float>(copies));
    float fmPhase = 0.0f;
    Biquad filter;
    const size_t fadeFrames = static_cast<size_t>(kEdgeFade * kRenderRate);

    // Pitch, level and modulation depth move at control rate, straight lines in between.
    const auto control = [&](size_t i, float& hz, float& level, float& index) {
        const float t = static_cast<float>(i) * kDt;
        hz = frequency.At(t) * ratio;
        if (layer.vibratoDepth != 0.0f && layer.vibratoRate > 0.0f) {
            hz *= std::exp2(layer.vibratoDepth / 12.0f * Sine()(Wrap(layer.vibratoRate * t)));
        }
        level = layer.envelope.At(t, gate) * layer.volume;
        if (layer.tremoloDepth > 0.0f && layer.tremoloRate > 0.0f) {
            // The quarter-cycle offset starts the tremolo at its crest, so a note begins at full
            // level. Depth 0.5 swings the level between 1 and 0.5.
            level *= 1.0f - layer.tremoloDepth * 0.5f *
                                (1.0f - Sine()(Wrap(layer.tremoloRate * t + 0.25f)));
        }
        // Reaches zero at i == frames, the end point of the last block. The min keeps the unsigned
        // difference from wrapping.
        if (i + fadeFrames > frames) {
            level *= static_cast<float>(frames - std::min(i, frames)) / fadeFrames;
        }
        // Phases here count cycles, so an index in radians is divided by 2 pi.
        index = fmIndex.At(t) / (2.0f * std::numbers::pi_v<float>);
        if (filterSpec.enabled) {
            // Replaces the coefficients and keeps the same filter object for the whole layer. They
            // are not interpolated: a block runs with the ones computed for its end. The cutoff is
            // scaled by `ratio`, so the filter follows the note's pitch.
            filter.c = Biquad::Design(filterSpec.kind, filterSpec.cutoff.At(t) * ratio,
                                      filterSpec.q, kRenderRate);
        }
    };

    float hz0 = 0.0f, level0 = 0.0f, index0 = 0.0f;
    control(0, hz0, level0, index0);
    for (size_t block = 0; block < frames; block += kControl) {
        const size_t n = std::min(kControl, frames - block);
        float hz1 = 0.0f, level1 = 0.0f, index1 = 0.0f;
        // Evaluates the end of the block, which then becomes the start of the next, so the lines
        // join without a step. The last block may be shorter than kControl, but `n` is at least 1.
        control(block + n, hz1, level1, index1);
        const float slope = 1.0f / static_cast<float>(n);
        for (size_t j = 0; j < n; ++j) {
            const float x = static_cast<float>(j) * slope;
            const float hz = hz0 + (hz1 - hz0) * x;
            const float level = level0 + (level1 - level0) * x;
            float sample = 0.0f;
            if (layer.wave == Layer::Wave::Noise) {
                // The top 24 bits fit a float exactly and map to -1 up to just under 1.
                sample = static_cast<float>(random.Next() >> 8) * (2.0f / 16777216.0f) - 1.0f;
            } else {
                float modulation = 0.0f;
                if (layer.fmRatio > 0.0f) {
                    modulation = (index0 + (index1 - index0) * x) * Sine()(fmPhase);
                    fmPhase = Wrap(fmPhase + hz * layer.fmRatio * kDt);
                }
                for (int k = 0; k < copies; ++k) {
                    float& phase = phases[static_cast<size_t>(k)];
                    // Limits the step to half a cycle per sample, which also keeps PolyBlep's two
                    // correction ranges from overlapping.
                    const float dt = std::min(hz * detunes[static_cast<size_t>(k)] * kDt, 0.5f);
                    sample += Oscillator(layer.wave, Wrap(phase + modulation), dt, layer.duty);
                    phase = Wrap(phase + dt);
                }
                sample *= copyGain;
            }
            if (filterSpec.enabled) sample = filter.Process(sample);
            out[offset + block + j] += sample * level;
        }
        hz0 = hz1;
        level0 = level1;
        index0 = index1;
    }
}

size_t Frames(float seconds) {
    return static_cast<size_t>(std::clamp(seconds, 0.0f, kMaxSoundSeconds) * kRenderRate);
}

}  // namespace

float Glide::At(float t) const {
    // A glide with no time stays at `from`; one that has run its time stays at `to`.
    if (time <= 0.0f || t >= time) return time > 0.0f ? to : from;
    const float x = t / time;
    // Equal ratios in equal times: from 100 to 400 the halfway value is 200, not 250. With an end
    // at or below zero the ratio has no use, so the straight line is taken.
    if (exponential && from > 0.0f && to > 0.0f) return from * std::pow(to / from, x);
    return from + (to - from) * x;
}

// A one-shot ignores how long the note is held. A negative gate counts as zero, leaving the
// release alone.
float Envelope::Length(float gate) const {
    return oneShot() ? attack + hold + decay : std::max(gate, 0.0f) + release;
}

float Envelope::At(float t, float gate) const {
    const auto held = [this](float u) {
        // An attack of zero skips this branch, so there is no division by zero; decay works the
        // same way.
        if (u < attack) return u / attack;
        u -= attack;
        if (u < hold) return 1.0f;
        u -= hold;
        if (u < decay) return sustain + (1.0f - sustain) * std::pow(1.0f - u / decay, curve);
        return sustain;
    };
    if (t < 0.0f) return 0.0f;
    if (oneShot() || t < gate) return held(t);
    if (release <= 0.0f || t >= gate + release) return 0.0f;
    // The release falls from the level reached when the note was let go. With an attack of 0.1 s
    // and a gate of 0.05 s it starts at 0.5 instead of jumping to full level.
    return held(std::max(gate, 0.0f)) * std::pow(1.0f - (t - gate) / release, curve);
}

std::vector<float> Synthesizer::RenderSound(const SynthRecipe& recipe) {
    const float crossfade = recipe.loop ? std::min(recipe.crossfade, recipe.duration * 0.5f) : 0.0f;
    const float total = recipe.duration + crossfade;
    std::vector<float> out(Frames(total), 0.0f);
    uint32_t layerSeed = recipe.seed;
    for (const Layer& layer : recipe.layers) {
        const float room = total - layer.start;
        const float span = layer.length > 0.0f ? std::min(layer.length, room) : room;
        // Held so that the release ends with the span. If the release is longer than the span the
        // gate turns negative, and the min below cuts the layer at the span.
        const float gate = span - layer.envelope.release;
        const float seconds = std::min(layer.envelope.Length(gate), span);
        // The seed moves on per layer, so noise layers in one sound do not repeat each other.
        AddLayer(layer, seconds, gate, recipe.pitch, layerSeed++ * 7919u, out, Frames(layer.start));
    }
    // Effects run before the fold, so their output in the extra tail is carried into the loop's
    // start.
    ApplyEffects(recipe.effects, out, 0, false);
    if (crossfade > 0.0f) {
        // Fold the extra tail over the start, so the last sample leads into the first.
        const size_t length = Frames(recipe.duration);
        // Zero when the length limit leaves no room for the extra tail; the loop below then does
        // nothing.
        const size_t fade = out.size() - length;
        for (size_t i = 0; i < fade; ++i) {
            const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(fade);
            // The squares of sine and cosine add up to 1, so power stays even through the fade;
            // halfway both gains are about 0.707.
            const float in = std::sin(0.5f * std::numbers::pi_v<float> * x);
            const float outGain = std::cos(0.5f * std::numbers::pi_v<float> * x);
            out[i] = out[i] * in + out[length + i] * outGain;
        }
        out.resize(length);
    }
    out.resize(SoundFrames(recipe), 0.0f);
    return out;
}

size_t Synthesizer::SoundFrames(const SynthRecipe& recipe) { return Frames(recipe.duration); }

size_t Synthesizer::NoteFrames(const SynthRecipe& recipe, float gate) {
    float seconds = 0.0f;
    for (const Layer& layer : recipe.layers) {
        // The gate counts from the start of the note, so a layer starting at 0.2 s in a note held
        // 0.5 s is itself held 0.3 s. RenderNote uses the same sum, and the two must agree or
        // tails are cut.
        seconds = std::max(seconds, layer.start + layer.envelope.Length(gate - layer.start));
    }
    return Frames(seconds + TailSeconds(recipe.effects));
}

std::vector<float> Synthesizer::RenderNote(const SynthRecipe& recipe, float gate, float ratio,
                                           uint32_t seed) {
    std::vector<float> out(NoteFrames(recipe, gate), 0.0f);
    uint32_t layerSeed = seed;
    for (const Layer& layer : recipe.layers) {
        const float layerGate = gate - layer.start;
        AddLayer(layer, layer.envelope.Length(layerGate), layerGate, ratio * recipe.pitch,
                 layerSeed++ * 7919u, out, Frames(layer.start));
    }
    ApplyEffects(recipe.effects, out, 0, false);
    return out;
}

// Tails are added up because an effect late in the list still has to ring out after the earlier
// ones. A delay of 0.25 s with feedback 0.5 needs about 10 repeats, or 2.5 s; feedback 0.9 would
// need about 66 and is held to 40.
float Synthesizer::TailSeconds(const std::vector<Effect>& effects) {
    float tail = 0.0f;
    for (const Effect& e : effects) {
        if (e.type == Effect::Type::Echo && e.feedback > 0.0f) {
            // Until the repeats fall below -60 dB.
            tail += e.delay * std::min(std::log(0.001f) / std::log(e.feedback), 40.0f);
        } else if (e.type == Effect::Type::Echo) {
            tail += e.delay;
        } else if (e.type == Effect::Type::Reverb) {
            tail += 0.5f + 3.0f * e.size;
        }
    }
    return tail;
}

}  // namespace sky::synth
