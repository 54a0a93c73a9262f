#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace sky {

/// The outcome of reading and parsing one JSON file: a value, or the error that a player or
/// author can act on ("scenes/a.scene.json:3:14: syntax error ...").
struct ParsedJson {
    enum class Failure { None, Missing, Unreadable, Syntax };
    std::optional<nlohmann::json> value;
    std::string error;
    Failure failure = Failure::None;
};

/// Reads a whole file; nothing when it cannot be opened. Safe on any thread.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file);

/// Parses `text`; on failure the error names `displayName`, line and column. Content files
/// may hold // and /* */ comments (`allowComments`). Never throws. Safe on any thread.
ParsedJson ParseJsonText(std::string_view text, std::string_view displayName, bool allowComments);

/// Reads and parses `file` (see ParseJsonText). Safe on any thread.
ParsedJson ReadJsonFile(const std::filesystem::path& file, std::string_view displayName,
                        bool allowComments);

/// Line and column (both from 1) of the byte at `offset` (0-based) in `text`.
struct TextPosition {
    size_t line = 1;
    size_t column = 1;
};
TextPosition PositionOf(std::string_view text, size_t offset);

/// Compact or indented text for a value; invalid UTF-8 in strings is replaced, never thrown.
std::string DumpJson(const nlohmann::json& value, int indent = -1);

}  // namespace sky
