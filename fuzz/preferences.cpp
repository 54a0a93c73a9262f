// The player's preferences file as found at start: read, changed, saved, read again.
#include "platform/content/Preferences.h"

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    sky::fuzz::SilenceLog();
    const fs::path file = sky::fuzz::WriteScratchFile("preferences.json", data, size);
    {
        sky::PreferencesStore store(file);
        store.SetInt("levels_completed__Fuzz", 1);
        store.SetFloat("levels_time__Fuzz", store.GetFloat("levels_time__Fuzz", 1.0f));
        store.SetString("level_creator_save", store.GetString("level_creator_save"));
        store.Save();
    }
    // What was saved must read back whole: no value turned into something unreadable.
    sky::PreferencesStore reread(file);
    if (!reread.HasKey("levels_completed__Fuzz")) __builtin_trap();
    std::error_code ignored;
    fs::remove_all(sky::fuzz::ScratchFolder(), ignored);
    return 0;
}
