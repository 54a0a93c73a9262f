// An input recording given to --replay.
#include "FuzzSupport.h"
#include "platform/input/InputRecording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sky::fuzz::SilenceLog();
    std::unique_ptr<sky::ScriptedInput> script =
        sky::InputRecording::Read(sky::fuzz::Text(data, size), "fuzz.input");
    if (!script) return 0;
    std::vector<sky::InputEvent> events;
    const std::optional<uint64_t> last = script->LastFrame();
    // Each frame up to the last is polled in turn, so a recording whose last frame is 4096 or
    // later is only parsed; one huge frame number would otherwise keep this loop running almost
    // endlessly.
    if (last && *last < 4096) {
        for (uint64_t frame = 0; frame <= *last; ++frame) {
            events.clear();
            script->Poll(frame, events);
            (void)script->FrameDelta(frame);
        }
    }
    return 0;
}
