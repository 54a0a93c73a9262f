#pragma once

#include <vector>

#include "platform/audio/synth/Recipe.h"

namespace sky::synth {

/// Runs `effects` in order over one channel of samples at kRenderRate. `channel` (0 or 1)
/// decorrelates reverbs between left and right. With `looped`, echoes and reverbs hear the
/// buffer's own end first, so echoes and reverb tails wrap into the start.
void ApplyEffects(const std::vector<Effect>& effects, std::vector<float>& samples, int channel,
                  bool looped);

}  // namespace sky::synth
