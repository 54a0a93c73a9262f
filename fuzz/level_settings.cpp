// Level settings text, as level data and the saved "level_creator_save" hold it: read, written,
// and read back to the same record.
#include "FuzzSupport.h"
#include "levels/LevelCreatorSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sky::fuzz::SilenceLog();
    const std::optional<skystack::LevelCreatorSettings> read =
        skystack::LevelCreatorSettings::FromJson(sky::fuzz::Text(data, size));
    if (!read) return 0;
    const std::optional<skystack::LevelCreatorSettings> again =
        skystack::LevelCreatorSettings::FromJson(read->ToJson());
    if (!again || !(*again == *read)) __builtin_trap();
    return 0;
}
