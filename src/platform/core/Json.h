#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace sky {

/// Deepest nesting of arrays and objects a JSON text may have. Authored object trees use a
/// few dozen levels at most; readers and writers recurse over values, so the limit keeps them
/// well within the stack, also on phones and under sanitizers.
inline constexpr int kMaxJsonDepth = 128;

/// The longest excerpt of a value, key or name that a message quotes: enough to recognise it,
/// never a whole hostile value in the log.
inline constexpr size_t kPreviewChars = 60;

/// The outcome of parsing a JSON text: a value, or the error that a player or author can act
/// on ("scenes/a.scene.json:3:14: syntax error ...").
struct ParsedJson {
    enum class Failure { None, Missing, Unreadable, Syntax };
    std::optional<nlohmann::json> value;
    std::string error;
    Failure failure = Failure::None;
};

/// The one way JSON text becomes a value. Refuses nesting deeper than kMaxJsonDepth and numbers
/// no double can hold, with the error naming `displayName`, line and column. Content files may
/// hold // and /* */ comments (`allowComments`). Never throws. Safe on any thread.
ParsedJson ParseJsonText(std::string_view text, std::string_view displayName, bool allowComments);

/// Line and column (both from 1) of the byte at `offset` (0-based) in `text`.
struct TextPosition {
    size_t line = 1;
    size_t column = 1;
};
TextPosition PositionOf(std::string_view text, size_t offset);

/// Compact or indented text for a value; invalid UTF-8 in strings is replaced, never thrown.
std::string DumpJson(const nlohmann::json& value, int indent = -1);

/// A value's compact text for a message, cut to kPreviewChars ("[[[[[[..." for a deep list).
std::string JsonPreview(const nlohmann::json& value);
/// `text` cut to `limit` bytes (never inside a UTF-8 character), for quoting keys and names.
std::string TextPreview(std::string_view text, size_t limit = kPreviewChars);

/// A JSON number as a V: false, with `out` untouched, when it is not a number of V's kind (a
/// whole number for an integer type) or lies outside V's range (1e300 for a float, 2^40 for an
/// int), so that no value is silently read as infinity or wrapped around.
template <class V>
requires(std::is_arithmetic_v<V> &&
         !std::is_same_v<V, bool>) bool JsonToNumber(const nlohmann::json& value, V& out) {
    using Limits = std::numeric_limits<V>;
    if constexpr (std::is_integral_v<V>) {
        if (value.is_number_unsigned()) {
            if (value.get<uint64_t>() > static_cast<uint64_t>(Limits::max())) return false;
        } else if (value.is_number_integer()) {
            const int64_t wide = value.get<int64_t>();
            if (wide < static_cast<int64_t>(Limits::min()) ||
                (wide > 0 && static_cast<uint64_t>(wide) > static_cast<uint64_t>(Limits::max())))
                return false;
        } else {
            return false;
        }
    } else {
        if (!value.is_number()) return false;
        const double wide = value.get<double>();
        if (!(std::fabs(wide) <= static_cast<double>(Limits::max()))) return false;
    }
    out = value.get<V>();
    return true;
}

/// JsonToNumber for the commonest case.
inline bool JsonToFloat(const nlohmann::json& value, float& out) {
    return JsonToNumber(value, out);
}

}  // namespace sky
