#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"

namespace sky::test {

/// A mono sine clip at 48 kHz.
std::shared_ptr<const AudioClip> SineClip(float hertz, float seconds, float amplitude = 0.5f);
/// A mono clip holding one constant value.
std::shared_ptr<const AudioClip> ConstantClip(int frames, float value);
/// Pulls `frames` stereo frames from `mixer` in blocks of `block`.
std::vector<float> Pull(Mixer& mixer, int frames, int block = 512);
/// Root mean square of the left channel of interleaved stereo `samples`, from frame `skip` on.
double LeftRms(const std::vector<float>& samples, size_t skip = 0);
/// Largest magnitude in `samples`.
float Peak(const std::vector<float>& samples);

}  // namespace sky::test
