#pragma once

#include <cstdint>
#include <filesystem>

namespace sky {

/// The analytics client. Nothing ever leaves the machine: events are appended as JSON lines
/// to analytics.jsonl in the user data folder, for the player or a developer to read.
class Analytics {
  public:
    /// Starts the session: appends one "session_start" line (time, version, platform). Once
    /// per run; later calls do nothing. Needs the engine's ContentModule.
    static void Initialise();
    /// Whether Initialise has run in this run.
    static bool IsInitialised();

    /// The file lines are appended to, in `dataDirectory`.
    static std::filesystem::path FileIn(const std::filesystem::path& dataDirectory);
    /// Past this size the file is rotated to analytics.jsonl.1 (replacing an older one).
    static constexpr uintmax_t kMaxFileBytes = 1024 * 1024;
};

}  // namespace sky
