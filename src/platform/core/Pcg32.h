#pragma once

#include <cstdint>

namespace sky {

/// PCG32 (XSH RR, 64-bit state, O'Neill 2014) with the reference seeding. The same seed gives
/// the same sequence on every platform; conversions to floating point are our own.
class Pcg32 {
  public:
    explicit Pcg32(uint64_t seed = 0x853c49e6748fea9bULL, uint64_t stream = 0xda3e39cb94b95bdbULL) {
        Seed(seed, stream);
    }

    void Seed(uint64_t seed, uint64_t stream = 0xda3e39cb94b95bdbULL) {
        _state = 0;
        _inc = (stream << 1u) | 1u;
        Next();
        _state += seed;
        Next();
    }

    uint32_t Next() {
        const uint64_t old = _state;
        _state = old * 6364136223846793005ULL + _inc;
        const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const uint32_t rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
    }

    /// Uniform in [0, 1): 53 random bits from two draws.
    double NextDouble() {
        const uint64_t hi = Next() >> 5;  // 27 bits
        const uint64_t lo = Next() >> 6;  // 26 bits
        return static_cast<double>((hi << 26) | lo) * (1.0 / 9007199254740992.0);
    }

    /// Uniform in [0, 1]: 24 bits, both ends reachable.
    float NextFloatInclusive() { return static_cast<float>(Next() >> 8) / 16777215.0f; }

    /// Uniform integer in [0, bound) without modulo bias; 0 when bound is 0.
    uint32_t NextBelow(uint32_t bound) {
        if (bound == 0) return 0;
        const uint32_t threshold = (-bound) % bound;
        for (;;) {
            const uint32_t r = Next();
            if (r >= threshold) return r % bound;
        }
    }

  private:
    uint64_t _state = 0;
    uint64_t _inc = 1;
};

}  // namespace sky
