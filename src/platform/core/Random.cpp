/*
 * Draws its values from one Pcg32 kept in an EngineLocal, so each draw advances the same sequence
 * and the order of calls decides what each caller gets.
 */
#include "platform/core/Random.h"

#include "platform/core/EngineLocal.h"
#include "platform/core/Pcg32.h"

namespace sky {

namespace {
struct EngineRandom {
    Pcg32 generator{0x5eed};
};

Pcg32& Generator() {
    static EngineLocal<EngineRandom> random;
    return random->generator;
}
}  // namespace

void Random::InitState(uint64_t seed) { Generator().Seed(seed); }

float Random::Value() { return Generator().NextFloatInclusive(); }

int Random::Range(int min, int maxExclusive) {
    // An empty range returns before drawing, so it leaves the sequence where it was.
    if (maxExclusive <= min) return min;
    // Widened first because the span can exceed an int: -2000000000 to 2000000000 spans
    // 4000000000, which still fits 32 unsigned bits.
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int>(static_cast<int64_t>(min) + Generator().NextBelow(span));
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace sky
