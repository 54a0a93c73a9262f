#include "levels/SeededRandomInstance.h"

#include <cassert>
#include <cmath>

#include "platform/core/Time.h"

namespace skystack {

SeededRandomInstance::SeededRandomInstance() : SeededRandomInstance(ClockSeed()) {}

SeededRandomInstance::SeededRandomInstance(int32_t seed) { SetSeed(seed); }

void SeededRandomInstance::SetSeed(int32_t seed) {
    _seed = seed;
    // The bit pattern of the seed, so negative seeds are as good as positive ones.
    _random.Seed(static_cast<uint64_t>(static_cast<uint32_t>(seed)));
}

int SeededRandomInstance::Range(int from, int to) {
    assert(from <= to && "SeededRandom.Range(int, int) expects from <= to");
    const double u = NextDouble();
    if (to <= from) return from;
    // Scaling one double keeps it to exactly one draw per call (no rejection loop).
    const double span = static_cast<double>(to) - static_cast<double>(from);
    const auto offset = static_cast<int64_t>(std::floor(u * span));
    return static_cast<int>(static_cast<int64_t>(from) + offset);
}

float SeededRandomInstance::Range(float from, float to) {
    const float lo = from < to ? from : to;
    const float hi = from < to ? to : from;
    const float width = hi - lo;  // single precision on purpose: the draw is defined this way
    const double u = NextDouble();
    return static_cast<float>(static_cast<double>(lo) + u * static_cast<double>(width));
}

float SeededRandomInstance::value() { return static_cast<float>(NextDouble()); }

int32_t SeededRandomInstance::ClockSeed() {
    const auto ticks = static_cast<uint64_t>(sky::Time::LocalTicks());
    return static_cast<int32_t>(static_cast<uint32_t>(ticks & 0xFFFFFFFFu));
}

}  // namespace skystack
