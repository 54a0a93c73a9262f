#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/Biquad.h"

// The parsed form of a sound recipe (content/sounds/*.sound.json). Times in seconds,
// frequencies in hertz, levels linear. RecipeReader fills these from JSON with every value
// already checked and clamped to a sane range.
namespace sky::synth {

/// A value that glides from `from` to `to` over `time` seconds (no glide when time <= 0).
struct Glide {
    float from = 0.0f;
    float to = 0.0f;
    float time = 0.0f;
    bool exponential = true;

    float At(float t) const;
};

/// Attack, hold, decay to the sustain level, then release once the note's gate closes. With
/// sustain 0 the sound is a one-shot: it ends with its decay whatever the gate.
struct Envelope {
    float attack = 0.002f;
    float hold = 0.0f;
    float decay = 0.3f;
    float sustain = 0.0f;
    float release = 0.02f;
    /// Shape of decay and release: 1 straight, higher falls faster at first.
    float curve = 2.0f;

    bool oneShot() const { return sustain <= 0.0f; }
    /// Seconds of sound for a note held `gate` seconds.
    float Length(float gate) const;
    /// Level at `t` seconds for a note held `gate` seconds.
    float At(float t, float gate) const;
};

struct LayerFilter {
    bool enabled = false;
    Biquad::Kind kind = Biquad::Kind::LowPass;
    Glide cutoff;
    float q = 0.707f;
};

/// One voice of a sound: an oscillator or noise, shaped by an envelope.
struct Layer {
    enum class Wave { Sine, Triangle, Square, Saw, Noise };

    Wave wave = Wave::Sine;
    Glide frequency{440.0f, 440.0f, 0.0f, true};
    /// Square waves: the part of each period that is high.
    float duty = 0.5f;
    float volume = 1.0f;
    /// Offset from the start of the sound or note.
    float start = 0.0f;
    /// Layer length in a standalone sound; <= 0 runs to the end.
    float length = 0.0f;
    Envelope envelope;
    float vibratoRate = 0.0f;
    /// Vibrato depth in semitones.
    float vibratoDepth = 0.0f;
    float tremoloRate = 0.0f;
    /// 0..1: how far the tremolo dips.
    float tremoloDepth = 0.0f;
    /// Frequency modulation by a sine at ratio x the layer's frequency.
    float fmRatio = 0.0f;
    Glide fmIndex{0.0f, 0.0f, 0.0f, false};
    /// Detuned copies (1 = none) spread over `unisonSpread` cents.
    int unison = 1;
    float unisonSpread = 12.0f;
    LayerFilter filter;
};

/// A whole-buffer effect.
struct Effect {
    enum class Type { Distortion, Bitcrush, Echo, Reverb, Filter };

    Type type = Type::Distortion;
    float mix = 1.0f;
    float drive = 2.0f;      // distortion
    int bits = 8;            // bitcrush
    float rate = 11025.0f;   // bitcrush: held samples per second
    float delay = 0.25f;     // echo
    float feedback = 0.35f;  // echo
    float size = 0.5f;       // reverb: 0..1
    float damping = 0.4f;    // reverb: 0..1
    LayerFilter filter;      // filter
};

/// A standalone sound: layers mixed over `duration`, then the effects.
struct SynthRecipe {
    float duration = 1.0f;
    /// Made to loop: the end crossfades into the start.
    bool loop = false;
    float crossfade = 0.05f;
    uint32_t seed = 1;
    /// Multiplies every frequency (variants use it to shift a sound).
    float pitch = 1.0f;
    float peak = 0.9f;
    std::vector<Layer> layers;
    std::vector<Effect> effects;
};

/// One note of a pattern line.
struct Note {
    int step = 0;
    int steps = 1;
    float velocity = 0.8f;
    /// Hertz of each note of a chord; empty plays the instrument at its root.
    std::vector<float> frequencies;
};

struct Instrument {
    std::string name;
    SynthRecipe sound;
    /// The pitch the sound is written at; notes transpose from it.
    float root = 261.626f;
    float volume = 1.0f;
    /// -1 left .. 1 right.
    float pan = 0.0f;
    std::vector<Effect> effects;
};

struct Pattern {
    std::string name;
    int steps = 0;
    /// Notes per instrument index.
    std::vector<std::vector<Note>> lines;
};

/// Music: instruments playing patterns in the order of the arrangement.
struct SequenceRecipe {
    float tempo = 120.0f;
    int stepsPerBeat = 4;
    /// 0..0.5: how far every second step is pushed late.
    float swing = 0.0f;
    bool loop = true;
    uint32_t seed = 1;
    float peak = 0.9f;
    std::vector<Instrument> instruments;
    std::vector<Pattern> patterns;
    /// Each entry: indices of patterns that play together, for the longest one's steps.
    std::vector<std::vector<int>> arrangement;
    std::vector<Effect> effects;
};

}  // namespace sky::synth
