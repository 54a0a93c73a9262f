#pragma once

#include <cstdint>

#include "platform/core/Pcg32.h"

namespace skystack {

/// A repeatable random sequence of its own. PCG32 with a fixed conversion to doubles, so one
/// seed gives one sequence on every device and in every run. Starts from the clock.
class SeededRandomInstance {
  public:
    /// Seeded from the local clock (its 100 ns ticks, low 32 bits).
    SeededRandomInstance();
    /// Seeded with `seed`.
    explicit SeededRandomInstance(int32_t seed);

    /// The seed the sequence was last started from.
    int32_t Seed() const { return _seed; }
    /// Stores `seed` and starts the sequence over, even when the value is unchanged.
    void SetSeed(int32_t seed);
    /// Starts the sequence over from the current seed.
    void Reset() { SetSeed(_seed); }

    /// Uniform integer from `from` (inclusive) to `to` (exclusive); `from` when `to` <= `from`.
    /// One draw.
    int Range(int from, int to);
    /// Uniform from the smaller to the larger argument (order does not matter). One draw.
    float Range(float from, float to);
    /// Uniform in [0, 1) drawn in double precision, rounded to float (so 1 can come up). One draw.
    float value();

    /// The local clock's 100 ns ticks, truncated to 32 bits and read as signed.
    static int32_t ClockSeed();

  private:
    double NextDouble() { return _random.NextDouble(); }

    int32_t _seed = 0;
    sky::Pcg32 _random;
};

}  // namespace skystack
