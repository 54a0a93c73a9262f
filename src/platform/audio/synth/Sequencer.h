#pragma once

#include <vector>

#include "platform/audio/synth/Recipe.h"

namespace sky::synth {

/// Frames RenderSequence makes: exactly its steps when it loops; otherwise until the last
/// note and every effect tail after it have died away.
size_t SequenceFrames(const SequenceRecipe& recipe);

/// Renders music: every note of the arrangement on its instrument's track, the tracks'
/// effects, panning into stereo and the master effects. Returns SequenceFrames() frames of
/// interleaved stereo at kRenderRate, not normalised. A looping sequence's tails wrap into
/// its start.
std::vector<float> RenderSequence(const SequenceRecipe& recipe);

}  // namespace sky::synth
