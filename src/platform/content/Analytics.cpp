#include "platform/content/Analytics.h"

#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/content/ContentModule.h"
#include "platform/content/JsonFile.h"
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

std::string UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
#if defined(_WIN32)
    gmtime_s(&utc, &now);
#else
    gmtime_r(&now, &utc);
#endif
    char text[32] = {};
    std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

void RotateIfLarge(const fs::path& file) {
    std::error_code code;
    const uintmax_t size = fs::file_size(file, code);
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
    content->SetAnalyticsStarted();

    const nlohmann::json line = {{"event", "session_start"},
                                 {"time", UtcNow()},
                                 {"version", SKYSTACK_VERSION},
                                 {"platform", PlatformName()}};
    const fs::path file = FileIn(content->dataDirectory());
    std::error_code code;
    fs::create_directories(file.parent_path(), code);
    RotateIfLarge(file);
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << DumpJson(line) << '\n';
    out.flush();
    if (!out) Log::Warning("CONTENT: could not write analytics to " + file.string());
}

bool Analytics::IsInitialised() {
    ContentModule* content = ContentModule::Current();
    return content != nullptr && content->analyticsStarted();
}

}  // namespace sky
