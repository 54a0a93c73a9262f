#include "levels/HazardClock.h"

#include <cstring>
#include <list>

#include "platform/core/Engine.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/Time.h"

namespace skystack {

namespace {

/// The running engine's clocks in use; few, since hazards whose clocks started together
/// share one.
struct Clocks {
    Clocks() {
        if (sky::Engine* engine = sky::Engine::CurrentOrNull())
            engine->CallBeforeFrameHooks([this] {
                const float deltaTime = sky::Time::deltaTime();
                const uint64_t frame = sky::Time::frameCount();
                for (HazardClock& clock : inUse) clock.Advance(deltaTime, frame);
            });
    }
    Clocks(const Clocks&) = delete;
    Clocks& operator=(const Clocks&) = delete;

    std::list<HazardClock> inUse;  // stable addresses
};

sky::EngineLocal<Clocks> gClocks;

}  // namespace

HazardClock& HazardClock::Join(float start) {
    const uint64_t frame = sky::Time::frameCount();
    // Clocks that read the same at the end of the last frame read the same ever after: their
    // bits are compared, as -0 and 0 or two NaNs may go on differently.
    for (HazardClock& clock : gClocks->inUse) {
        if (clock._throughFrame == frame &&
            std::memcmp(&clock._before, &start, sizeof start) == 0) {
            ++clock._hazards;
            return clock;
        }
    }
    HazardClock& clock = gClocks->inUse.emplace_back();
    clock._time = start;
    clock.Advance(sky::Time::deltaTime(), frame);
    clock._hazards = 1;
    return clock;
}

void HazardClock::Leave() {
    if (--_hazards > 0) return;
    gClocks->inUse.remove_if([this](const HazardClock& clock) { return &clock == this; });
}

}  // namespace skystack
