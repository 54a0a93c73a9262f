#pragma once

#include <vector>

#include "platform/audio/synth/Recipe.h"

namespace sky::synth {

/// Sample rate of everything the synthesiser makes.
constexpr int kRenderRate = 48000;
/// Longest sound a recipe may make, in seconds.
constexpr float kMaxSoundSeconds = 180.0f;

/// Turns recipes into mono samples at kRenderRate. Stateless; deterministic for a seed.
class Synthesizer {
  public:
    /// The whole standalone sound: `duration` long, effects applied, loop seam closed.
    /// Not normalised.
    static std::vector<float> RenderSound(const SynthRecipe& recipe);
    /// One note of an instrument: held `gate` seconds, every frequency times `ratio`; as long
    /// as the envelopes and effect tails need. Not normalised.
    static std::vector<float> RenderNote(const SynthRecipe& recipe, float gate, float ratio,
                                         uint32_t seed);
    /// Frames RenderSound makes.
    static size_t SoundFrames(const SynthRecipe& recipe);
    /// Frames RenderNote makes for a note held `gate` seconds.
    static size_t NoteFrames(const SynthRecipe& recipe, float gate);
    /// Seconds an effect chain rings on after its input ends.
    static float TailSeconds(const std::vector<Effect>& effects);
};

}  // namespace sky::synth
