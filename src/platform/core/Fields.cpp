/*
 * Converts between JSON and field values, and words the warnings for values that do not fit.
 * ReadFieldValues drives a load: it looks up each JSON key among the known fields and hands the
 * value to that field's own read function. Problems are reported through the ReadContext passed
 * along, so a bad key does not stop the rest. Colors and float lists are checked for shape before
 * their numbers are used.
 */
#include "platform/core/Fields.h"

#include <cmath>
#include <cstdlib>

#include "platform/core/Compat.h"

namespace sky {

namespace detail {
// Goes through the shortest text that reads back as the same float, because widening directly
// would store 0.1f as 0.10000000149011612 instead of 0.1.
nlohmann::json FloatToJson(float value) {
    if (!std::isfinite(value)) return value;  // JSON has no such number; it writes null
    char text[32] = {};
    const auto written = compat::ToChars(text, text + sizeof(text), value);
    double shortest = value;
    if (written.ec == std::errc()) compat::FromChars(text, written.ptr, shortest);
    return shortest;
}

// The size check comes before any write, so `out` needs room for `maxCount` floats. On a bad
// element the earlier ones are already written and `count` is left alone.
bool ReadFloats(const nlohmann::json& j, float* out, size_t minCount, size_t maxCount,
                size_t* count) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!JsonToFloat(j[i], out[i])) return false;
    }
    if (count != nullptr) *count = j.size();
    return true;
}
}  // namespace detail

namespace {
/// A bound as an author wrote it: 180 rather than 180.0, 0.01 rather than 0.0099999998.
std::string BoundText(double bound) {
    // The 1e15 limit keeps the cast within int64_t; infinite bounds fail it and take the path
    // below.
    if (bound == std::floor(bound) && std::fabs(bound) < 1e15) {
        return std::to_string(static_cast<int64_t>(bound));
    }
    char text[32] = {};
    const auto written = compat::ToChars(text, text + sizeof(text), static_cast<float>(bound));
    return std::string(text, written.ptr);
}
}  // namespace

std::string FieldMessages::WrongKind(std::string_view field, std::string_view kind,
                                     const nlohmann::json& value) {
    return "field " + std::string(field) + " expects " + std::string(kind) + ", not " +
           JsonPreview(value);
}

std::string FieldMessages::NotListed(std::string_view field, const nlohmann::json& value,
                                     const std::vector<std::string>& listed) {
    std::string names;
    for (const std::string& label : listed) names += (names.empty() ? "" : ", ") + label;
    return "field " + std::string(field) + " has no value " + JsonPreview(value) + " (one of " +
           names + ")";
}

std::string FieldMessages::OutOfRange(std::string_view field, const FieldRange& range,
                                      double used) {
    return "field " + std::string(field) + " is outside " + BoundText(range.min) + ".." +
           BoundText(range.max) + "; using " + BoundText(used);
}

std::string FieldMessages::UnknownField(std::string_view field) {
    return "unknown field \"" + TextPreview(field) + "\"";
}

// Both bounds are inclusive, and a value that is not a number passes through for the field's
// reader to judge.
nlohmann::json ClampToRange(std::string_view field, const nlohmann::json& value,
                            const FieldRange& range, ReadContext& context) {
    if (!value.is_number()) return value;
    const double number = value.get<double>();
    if (number >= range.min && number <= range.max) return value;
    const double bound = number < range.min ? range.min : range.max;
    context.Warn(FieldMessages::OutOfRange(field, range, bound));
    // Keeps the kind of number: in 0..180, an integer 200 becomes 180 and 200.5 becomes 180.0.
    return value.is_number_float() ? nlohmann::json(bound) : nlohmann::json(std::llround(bound));
}

// Fields that `values` does not mention are not touched.
void ReadFieldValues(Object& target, const std::vector<FieldInfo>& fields,
                     const nlohmann::json& values, ReadContext& context) {
    for (const auto& [key, value] : values.items()) {
        const FieldInfo* field = FindField(fields, key);
        if (field == nullptr) {
            context.Warn(FieldMessages::UnknownField(key));
        } else {
            field->read(target, value, context);
        }
    }
}

bool FieldTraits<Color>::Read(const nlohmann::json& j, Color& c, ReadContext&) {
    if (j.is_string()) {
        const std::string text = j.get<std::string>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
        char* end = nullptr;
        const unsigned long value = std::strtoul(text.c_str() + 1, &end, 16);
        // Parsing stops at the first character that is not a hex digit, so "#12G456" is refused
        // here.
        if (end != text.c_str() + text.size()) return false;
        if (text.size() == 7) {
            c = Color::Hex(static_cast<unsigned>(value));
        } else {
            // With eight digits the low byte is alpha: "#FF000080" gives color 0xFF0000 and alpha
            // 128/255, about 0.5.
            c = Color::Hex(static_cast<unsigned>(value >> 8), (value & 0xFF) / 255.0f);
        }
        return true;
    }
    // Reading into a local array leaves `c` unchanged when an element fails.
    float f[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    size_t n = 0;
    if (!detail::ReadFloats(j, f, 3, 4, &n)) return false;
    c = {f[0], f[1], f[2], n == 4 ? f[3] : 1.0f};
    return true;
}

}  // namespace sky
