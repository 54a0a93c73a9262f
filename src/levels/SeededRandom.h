#pragma once

#include <cstdint>

namespace skystack {

/// The process-wide repeatable random sequence of level generation: the level creator seeds
/// it before each build, the randomizer draws from it. Starts from the clock at first use.
/// Main thread only.
class SeededRandom {
  public:
    SeededRandom() = delete;

    /// The seed the shared sequence was last started from.
    static int32_t Seed();
    /// Stores `seed` and starts the shared sequence over, even when the value is unchanged.
    static void SetSeed(int32_t seed);
    /// Starts the shared sequence over from the current seed.
    static void Reset();
    /// Seeds from the clock, as at first use.
    static void SetNewRandomSeed();

    /// Uniform integer from `from` (inclusive) to `to` (exclusive); `from` when equal.
    static int Range(int from, int to);
    /// Uniform from the smaller to the larger argument; order does not matter.
    static float Range(float from, float to);
    /// Uniform in [0, 1), rounded to float.
    static float value();
};

}  // namespace skystack
