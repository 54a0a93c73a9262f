#pragma once

namespace sky {

/// The gains a voice's left and right channels get at a pan position.
struct StereoGains {
    float left = 1.0f;
    float right = 1.0f;
};

/// Equal-power panning: -1 is fully left, 0 the centre, 1 fully right (outside values are
/// clamped, NaN is the centre). The power left² + right² stays 2 everywhere, so a sound keeps
/// its loudness as it moves, and the centre has unity gain on both sides, as an unpanned sound.
StereoGains PanGains(float pan);

}  // namespace sky
