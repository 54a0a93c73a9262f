#include "platform/core/Json.h"

#include <cmath>
#include <cstdlib>

namespace sky {

namespace {
/// A place where the text breaks a limit the parser does not keep itself, and why.
struct LimitBreach {
    size_t offset = 0;
    std::string reason;
};

bool IsNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

/// One pass over the text as the parser will see it (strings and comments skipped), so that a
/// deep nesting or an overflowing number is refused with its position before any value is
/// built. Malformed text is left to the parser to report.
std::optional<LimitBreach> FindLimitBreach(std::string_view text, bool allowComments) {
    int depth = 0;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\') ++i;
            }
            ++i;
            continue;
        }
        if (allowComments && c == '/' && i + 1 < text.size() &&
            (text[i + 1] == '/' || text[i + 1] == '*')) {
            const size_t end = text[i + 1] == '/' ? text.find('\n', i) : text.find("*/", i + 2);
            if (end == std::string_view::npos) break;
            i = end + (text[i + 1] == '/' ? 1 : 2);
            continue;
        }
        if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) {
                return LimitBreach{i, "arrays and objects nest deeper than " +
                                          std::to_string(kMaxJsonDepth) + " levels"};
            }
        } else if (c == ']' || c == '}') {
            --depth;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            size_t end = i + 1;
            while (end < text.size() && IsNumberChar(text[end])) ++end;
            const std::string token(text.substr(i, end - i));
            if (!std::isfinite(std::strtod(token.c_str(), nullptr))) {
                return LimitBreach{i, "the number " + TextPreview(token) + " is out of range"};
            }
            i = end;
            continue;
        }
        ++i;
    }
    return std::nullopt;
}

/// nlohmann's message without its "[json.exception...] parse error at line L, column C: "
/// prefix, since the position is given in our own form; cut, since it may quote the input.
std::string ReasonOf(const nlohmann::json::parse_error& error) {
    const std::string what = error.what();
    const size_t column = what.find("column ");
    const size_t colon = what.find(": ", column == std::string::npos ? 0 : column);
    return TextPreview(colon == std::string::npos ? what : what.substr(colon + 2),
                       3 * kPreviewChars);
}

std::string Located(std::string_view displayName, std::string_view text, size_t offset) {
    const TextPosition at = PositionOf(text, offset);
    return std::string(displayName) + ":" + std::to_string(at.line) + ":" +
           std::to_string(at.column) + ": ";
}
}  // namespace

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

ParsedJson ParseJsonText(std::string_view text, std::string_view displayName, bool allowComments) {
    ParsedJson parsed;
    if (const auto breach = FindLimitBreach(text, allowComments)) {
        parsed.failure = ParsedJson::Failure::Syntax;
        parsed.error = Located(displayName, text, breach->offset) + breach->reason;
        return parsed;
    }
    try {
        parsed.value =
            nlohmann::json::parse(text.begin(), text.end(), nullptr, true, allowComments);
    } catch (const nlohmann::json::parse_error& error) {
        // error.byte counts from 1 and points at the character that failed.
        parsed.failure = ParsedJson::Failure::Syntax;
        parsed.error =
            Located(displayName, text, error.byte > 0 ? error.byte - 1 : 0) + ReasonOf(error);
    } catch (const std::exception& error) {
        // Whatever else the parser refuses (its range errors among them) is bad input too.
        parsed.failure = ParsedJson::Failure::Syntax;
        parsed.error =
            std::string(displayName) + ": " + TextPreview(error.what(), 3 * kPreviewChars);
    }
    return parsed;
}

std::string DumpJson(const nlohmann::json& value, int indent) {
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string JsonPreview(const nlohmann::json& value) { return TextPreview(DumpJson(value)); }

std::string TextPreview(std::string_view text, size_t limit) {
    if (text.size() <= limit) return std::string(text);
    size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "...";
}

}  // namespace sky
