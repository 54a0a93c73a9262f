#pragma once

#include <cstdint>

namespace sky {

/// The engine random: one shared sequence, seeded by --rng-seed so runs repeat.
class Random {
  public:
    static void InitState(uint64_t seed);
    /// Uniform in [0, 1], both ends included.
    static float Value();
    /// Uniform integer in [min, max); min when max <= min.
    static int Range(int min, int maxExclusive);
    /// Uniform float in [min, max], both ends included.
    static float Range(float min, float max);
};

}  // namespace sky
