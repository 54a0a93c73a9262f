#pragma once

// The few C++20 library pieces that older standard libraries (emscripten's libc++ for the web
// build) lack, bridged once so that the code above reads the same on every platform.

#include <charconv>
#include <system_error>
#include <type_traits>

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

#if !defined(__cpp_lib_to_chars)
#define SKY_NO_FLOAT_CHARCONV 1
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#endif

namespace sky::compat {

/// std::to_chars for a float: the shortest text that reads back as `value`.
inline std::to_chars_result ToChars(char* first, char* last, float value) {
#ifdef SKY_NO_FLOAT_CHARCONV
    // %g with growing precision until the text reads back exactly; 9 digits always do.
    for (int precision = 1; precision <= 9; ++precision) {
        const int n = std::snprintf(first, static_cast<size_t>(last - first), "%.*g", precision,
                                    static_cast<double>(value));
        if (n < 0 || n >= last - first) return {last, std::errc::value_too_large};
        if (std::strtof(first, nullptr) == value || precision == 9) return {first + n, {}};
    }
    return {last, std::errc::value_too_large};
#else
    return std::to_chars(first, last, value);
#endif
}

/// std::to_chars for a float in fixed notation with `decimals` digits after the point.
inline std::to_chars_result ToCharsFixed(char* first, char* last, float value, int decimals) {
#ifdef SKY_NO_FLOAT_CHARCONV
    const int n = std::snprintf(first, static_cast<size_t>(last - first), "%.*f", decimals,
                                static_cast<double>(value));
    if (n < 0 || n >= last - first) return {last, std::errc::value_too_large};
    return {first + n, {}};
#else
    return std::to_chars(first, last, value, std::chars_format::fixed, decimals);
#endif
}

/// std::from_chars for integers and floating point (general format; no leading whitespace or
/// '+', as std::from_chars).
template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
#ifdef SKY_NO_FLOAT_CHARCONV
    if constexpr (std::is_floating_point_v<T>) {
        // strto* need a terminated string; numbers longer than this are not ours to read.
        char text[64] = {};
        const auto length = static_cast<size_t>(last - first);
        if (length == 0 || length >= sizeof(text) || *first == ' ' || *first == '+')
            return {first, std::errc::invalid_argument};
        for (size_t i = 0; i < length; ++i) text[i] = first[i];
        char* end = nullptr;
        errno = 0;
        const T parsed = std::is_same_v<T, float> ? std::strtof(text, &end)
                                                  : static_cast<T>(std::strtod(text, &end));
        if (end == text) return {first, std::errc::invalid_argument};
        if (errno == ERANGE) return {first + (end - text), std::errc::result_out_of_range};
        value = parsed;
        return {first + (end - text), {}};
    } else {
        return std::from_chars(first, last, value);
    }
#else
    return std::from_chars(first, last, value);
#endif
}

}  // namespace sky::compat
