#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Json.h"

namespace sky {

/// Largest file read whole (content, preferences, recordings, sounds, textures): far above
/// anything authored or saved, low enough that a stray huge file cannot exhaust memory.
inline constexpr std::uintmax_t kMaxReadFileBytes = 64u << 20;

/// A whole file's bytes, or why they could not be had ("no such file", "is not a regular
/// file", ...). Only regular files are read, so a FIFO or device never blocks the game.
struct FileText {
    std::optional<std::string> text;
    std::string error;
    bool missing = false;
};

/// Reads `file` whole (following symbolic links) if it is a regular file of at most `maxBytes`.
/// Safe on any thread.
FileText ReadFileText(const std::filesystem::path& file,
                      std::uintmax_t maxBytes = kMaxReadFileBytes);

/// Reads and parses `file` (see ParseJsonText); errors name `displayName`. Safe on any thread.
ParsedJson ReadJsonFile(const std::filesystem::path& file, std::string_view displayName,
                        bool allowComments);

/// Why a read gave no value, for a log line: its error, led by "no <what>: " when the file is
/// missing ("no template: Resources/a.tpl.json: ...").
std::string FailureMessage(const ParsedJson& parsed, std::string_view what);

}  // namespace sky
