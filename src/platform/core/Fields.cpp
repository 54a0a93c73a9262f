#include "platform/core/Fields.h"

#include <cmath>
#include <cstdlib>

#include "platform/core/Compat.h"

namespace sky {

namespace detail {
nlohmann::json FloatToJson(float value) {
    if (!std::isfinite(value)) return value;  // JSON has no such number; it writes null
    char text[32] = {};
    const auto written = compat::ToChars(text, text + sizeof(text), value);
    double shortest = value;
    if (written.ec == std::errc()) compat::FromChars(text, written.ptr, shortest);
    return shortest;
}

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

bool FieldTraits<Color>::Read(const nlohmann::json& j, Color& c, ReadContext&) {
    if (j.is_string()) {
        const std::string text = j.get<std::string>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
        char* end = nullptr;
        const unsigned long value = std::strtoul(text.c_str() + 1, &end, 16);
        if (end != text.c_str() + text.size()) return false;
        if (text.size() == 7) {
            c = Color::Hex(static_cast<unsigned>(value));
        } else {
            c = Color::Hex(static_cast<unsigned>(value >> 8), (value & 0xFF) / 255.0f);
        }
        return true;
    }
    float f[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    size_t n = 0;
    if (!detail::ReadFloats(j, f, 3, 4, &n)) return false;
    c = {f[0], f[1], f[2], n == 4 ? f[3] : 1.0f};
    return true;
}

}  // namespace sky
