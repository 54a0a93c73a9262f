#pragma once

#include <vector>

#include "platform/audio/synth/Recipe.h"

namespace sky::synth {

/// Renders music: every note of the arrangement on its instrument's track, the tracks'
/// effects, panning into stereo and the master effects. Returns interleaved stereo at
/// kRenderRate, not normalised. A looping sequence is exactly as long as its steps and its
/// tails wrap into its start; otherwise it ends when its last tail has died away.
std::vector<float> RenderSequence(const SequenceRecipe& recipe);

}  // namespace sky::synth
