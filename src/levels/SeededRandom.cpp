/*
 * Forwards each static call to one shared sequence, so a draw by one caller shifts what the next
 * one gets. Repeatable results need the same seed and the same order of draws.
 */
#include "levels/SeededRandom.h"

#include "levels/SeededRandomInstance.h"
#include "platform/core/EngineLocal.h"

namespace skystack {

namespace {
SeededRandomInstance& Shared() {
    // Built on the first call, so static initialisation order does not matter.
    static sky::EngineLocal<SeededRandomInstance> shared;
    return shared.Get();
}
}  // namespace

int32_t SeededRandom::Seed() { return Shared().Seed(); }
void SeededRandom::SetSeed(int32_t seed) { Shared().SetSeed(seed); }
void SeededRandom::Reset() { Shared().Reset(); }
void SeededRandom::SetNewRandomSeed() { Shared().SetSeed(SeededRandomInstance::ClockSeed()); }
int SeededRandom::Range(int from, int to) { return Shared().Range(from, to); }
float SeededRandom::Range(float from, float to) { return Shared().Range(from, to); }
float SeededRandom::value() { return Shared().value(); }

}  // namespace skystack
