/*
 * Applies a recipe's effects to a buffer in place, each one hearing the result of the one before.
 * ApplyEffects builds a processor from the effect's settings and hands it to Run, which calls its
 * Process once per sample in order and mixes the result in. Processors keep their history in their
 * own members, so it does not carry over between effects or calls.
 */
#include "platform/audio/synth/Effects.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/audio/synth/Synthesizer.h"

namespace sky::synth {

namespace {

// Soft clipping through tanh, divided by tanh(drive) so that an input of 1 still gives 1: with
// drive 2, 0.5 becomes 0.762 / 0.964 = 0.79. _drive must stay declared before _norm, which is
// computed from it, and its floor of 0.01 keeps the divisor above zero.
class Distortion {
  public:
    explicit Distortion(const Effect& e)
        : _drive(std::max(e.drive, 0.01f)), _norm(std::tanh(_drive)) {}
    float Process(float x) { return std::tanh(x * _drive) / _norm; }

  private:
    float _drive;
    float _norm;
};

class Bitcrush {
  public:
    // One bit goes to the sign: 8 bits give 2^7 = 128 levels on either side of zero, and 1 bit
    // leaves just -1, 0 and 1 for inputs in that range.
    explicit Bitcrush(const Effect& e)
        : _levels(std::exp2(static_cast<float>(std::clamp(e.bits, 1, 16)) - 1.0f)),
          _hold(std::max(1.0f, kRenderRate / std::max(e.rate, 1.0f))) {}
    float Process(float x) {
        _count += 1.0f;
        if (_count >= _hold) {
            _count -= _hold;
            _held = std::round(x * _levels) / _levels;
        }
        return _held;
    }

  private:
    float _levels;
    float _hold;
    float _count = 1e9f;
    float _held = 0.0f;
};

// A ring buffer with one position for both reading and writing: the slot read is the oldest, so
// the delay equals the line's length, at least one sample. With feedback 0.35 the repeats come out
// at 1, 0.35 and 0.1225 of the input.
class Echo {
  public:
    explicit Echo(const Effect& e)
        : _line(std::max<size_t>(1, static_cast<size_t>(e.delay * kRenderRate)), 0.0f),
          _feedback(e.feedback) {}
    float Process(float x) {
        const float delayed = _line[_at];
        _line[_at] = x + delayed * _feedback;
        _at = _at + 1 == _line.size() ? 0 : _at + 1;
        return delayed;
    }

  private:
    std::vector<float> _line;
    float _feedback;
    size_t _at = 0;
};

/// Schroeder-Moorer reverb (eight damped combs into four allpasses), tuned for 48 kHz.
class Reverb {
  public:
    Reverb(const Effect& e, int channel) {
        static constexpr std::array<int, 8> kCombs = {1116, 1188, 1277, 1356,
                                                      1422, 1491, 1557, 1617};
        static constexpr std::array<int, 4> kAllpasses = {556, 441, 341, 225};
        // The lengths above count samples at 44100 Hz; scaling keeps their times at the render
        // rate.
        const float scale = kRenderRate / 44100.0f;
        const int spread = channel == 0 ? 0 : 23;
        for (size_t i = 0; i < kCombs.size(); ++i) {
            _combs[i].line.assign(static_cast<size_t>((kCombs[i] + spread) * scale), 0.0f);
        }
        for (size_t i = 0; i < kAllpasses.size(); ++i) {
            _allpasses[i].line.assign(static_cast<size_t>((kAllpasses[i] + spread) * scale), 0.0f);
        }
        // Maps size to 0.7..0.98 (0.5 gives 0.84); staying below 1 is what lets the combs die
        // away.
        _feedback = 0.7f + 0.28f * std::clamp(e.size, 0.0f, 1.0f);
        _damping = 0.4f * std::clamp(e.damping, 0.0f, 1.0f);
    }
    float Process(float x) {
        const float in = x * 0.015f;
        float wet = 0.0f;
        for (Comb& c : _combs) {
            const float y = c.line[c.at];
            // A low-pass inside the feedback loop, so high tones fade faster than low ones.
            c.store = y * (1.0f - _damping) + c.store * _damping;
            c.line[c.at] = in + c.store * _feedback;
            c.at = c.at + 1 == c.line.size() ? 0 : c.at + 1;
            wet += y;
        }
        // In series, unlike the combs: each one's output is the next one's input.
        for (Allpass& a : _allpasses) {
            const float buffered = a.line[a.at];
            const float y = buffered - wet;
            a.line[a.at] = wet + buffered * 0.5f;
            a.at = a.at + 1 == a.line.size() ? 0 : a.at + 1;
            wet = y;
        }
        return wet * 3.0f;
    }

  private:
    struct Comb {
        std::vector<float> line;
        size_t at = 0;
        float store = 0.0f;
    };
    struct Allpass {
        std::vector<float> line;
        size_t at = 0;
    };
    std::array<Comb, 8> _combs;
    std::array<Allpass, 4> _allpasses;
    float _feedback = 0.84f;
    float _damping = 0.2f;
};

class Filter {
  public:
    Filter(const Effect& e, size_t frames) : _spec(e.filter) {
        // A negative time stands for the whole buffer.
        if (_spec.cutoff.time < 0.0f) _spec.cutoff.time = static_cast<float>(frames) / kRenderRate;
    }
    float Process(float x) {
        // Redesigned every 16 samples to follow the sweep, starting at sample 0 so that the first
        // sample already has coefficients.
        if (_i % 16 == 0) {
            _biquad.c =
                Biquad::Design(_spec.kind, _spec.cutoff.At(static_cast<float>(_i) / kRenderRate),
                               _spec.q, kRenderRate);
        }
        ++_i;
        return _biquad.Process(x);
    }

  private:
    LayerFilter _spec;
    Biquad _biquad;
    size_t _i = 0;
};

/// Runs `processor` over the buffer; wet/dry by `mix` (echo and reverb add to the dry
/// signal, the others replace it in proportion). A looped buffer first feeds the processor
/// its own last `primeSeconds`, so what rings on past the end is heard at the start.
template <class P>
void Run(P processor, const Effect& e, std::vector<float>& samples, bool looped, float primeSeconds,
         bool additive) {
    if (looped && primeSeconds > 0.0f) {
        const size_t prime =
            std::min(samples.size(), static_cast<size_t>(primeSeconds * kRenderRate));
        // The outputs are thrown away; only the processor's state matters. This must come before
        // the mixing loop overwrites the samples.
        for (size_t i = samples.size() - prime; i < samples.size(); ++i)
            processor.Process(samples[i]);
    }
    for (float& s : samples) {
        const float wet = processor.Process(s);
        s = additive ? s + e.mix * wet : s + e.mix * (wet - s);
    }
}

}  // namespace

void ApplyEffects(const std::vector<Effect>& effects, std::vector<float>& samples, int channel,
                  bool looped) {
    for (const Effect& e : effects) {
        const float tail = Synthesizer::TailSeconds({e});
        switch (e.type) {
            case Effect::Type::Distortion:
                Run(Distortion(e), e, samples, false, 0.0f, false);
                break;
            case Effect::Type::Bitcrush:
                Run(Bitcrush(e), e, samples, false, 0.0f, false);
                break;
            case Effect::Type::Echo:
                Run(Echo(e), e, samples, looped, tail, true);
                break;
            case Effect::Type::Reverb:
                Run(Reverb(e, channel), e, samples, looped, tail, true);
                break;
            case Effect::Type::Filter:
                // A filter settles within milliseconds, and a primed sweep would start at its end.
                Run(Filter(e, samples.size()), e, samples, false, 0.0f, false);
                break;
        }
    }
}

}  // namespace sky::synth
