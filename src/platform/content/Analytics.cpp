/*
 * Appends one session_start JSON line to the analytics file in the content module's data folder.
 * Initialise gets the module, whose started flag makes later calls return early, moves a large
 * file out of the way, then writes and flushes the line. A failed write is logged as a warning and
 * not reported to the caller.
 */
#include "platform/content/Analytics.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/content/ContentModule.h"
#include "platform/content/JsonFile.h"
#include "platform/content/WallClock.h"
#include "platform/core/Log.h"

namespace sky {

namespace fs = std::filesystem;

namespace {
const char* PlatformName() {
#if defined(__ANDROID__)
    return "android";
#elif defined(__APPLE__)
    return "apple";
#elif defined(_WIN32)
    return "windows";
#elif defined(__linux__)
    return "linux";
#else
    return "other";
#endif
}

void RotateIfLarge(const fs::path& file) {
    std::error_code code;
    const uintmax_t size = fs::file_size(file, code);
    // A missing file, as on a first run, sets code and returns here. A file of exactly 1048576
    // bytes is already rotated, since only smaller ones return.
    if (code || size < Analytics::kMaxFileBytes) return;
    fs::rename(file, file.string() + ".1", code);
}
}  // namespace

fs::path Analytics::FileIn(const fs::path& dataDirectory) {
    return dataDirectory / "analytics.jsonl";
}

void Analytics::Initialise() {
    ContentModule* content = ContentModule::Require("Analytics::Initialise");
    if (content == nullptr || content->analyticsStarted()) return;
    // Set before the write, so a failed write is not tried again in this run.
    content->SetAnalyticsStarted();

    const nlohmann::json line = {{"event", "session_start"},
                                 {"time", FormatWallClock("%Y-%m-%dT%H:%M:%SZ", ClockZone::Utc)},
                                 {"version", SKYSTACK_VERSION},
                                 {"platform", PlatformName()}};
    const fs::path file = FileIn(content->dataDirectory());
    std::error_code code;
    fs::create_directories(file.parent_path(), code);
    RotateIfLarge(file);
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << DumpJson(line) << '\n';
    // Flushing first lets the check below see errors from the write itself, not just from filling
    // the buffer.
    out.flush();
    if (!out) Log::Warning("CONTENT: could not write analytics to " + file.string());
}

bool Analytics::IsInitialised() {
    ContentModule* content = ContentModule::Current();
    return content != nullptr && content->analyticsStarted();
}

}  // namespace sky
