#include "platform/content/JsonFile.h"

#include <fstream>
#include <sstream>

namespace sky {

std::optional<std::string> ReadTextFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

TextPosition PositionOf(std::string_view text, size_t offset) {
    TextPosition position;
    const size_t end = std::min(offset, text.size());
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++position.line;
            position.column = 1;
        } else {
            ++position.column;
        }
    }
    return position;
}

namespace {
/// nlohmann's message without its "[json.exception...] parse error at line L, column C: "
/// prefix, since the position is given in our own form.
std::string ReasonOf(const nlohmann::json::parse_error& error) {
    const std::string what = error.what();
    const size_t column = what.find("column ");
    const size_t colon = what.find(": ", column == std::string::npos ? 0 : column);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}
}  // namespace

ParsedJson ParseJsonText(std::string_view text, std::string_view displayName, bool allowComments) {
    ParsedJson parsed;
    try {
        parsed.value =
            nlohmann::json::parse(text.begin(), text.end(), nullptr, true, allowComments);
    } catch (const nlohmann::json::parse_error& error) {
        // error.byte counts from 1 and points at the character that failed.
        const TextPosition at = PositionOf(text, error.byte > 0 ? error.byte - 1 : 0);
        parsed.failure = ParsedJson::Failure::Syntax;
        parsed.error = std::string(displayName) + ":" + std::to_string(at.line) + ":" +
                       std::to_string(at.column) + ": " + ReasonOf(error);
    }
    return parsed;
}

ParsedJson ReadJsonFile(const std::filesystem::path& file, std::string_view displayName,
                        bool allowComments) {
    std::optional<std::string> text = ReadTextFile(file);
    if (!text) {
        ParsedJson parsed;
        std::error_code ignored;
        const bool missing = !std::filesystem::exists(file, ignored);
        parsed.failure = missing ? ParsedJson::Failure::Missing : ParsedJson::Failure::Unreadable;
        parsed.error = std::string(displayName) + (missing ? ": no such file" : ": cannot be read");
        return parsed;
    }
    return ParseJsonText(*text, displayName, allowComments);
}

std::string DumpJson(const nlohmann::json& value, int indent) {
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace sky
