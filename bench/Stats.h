// Figures the benchmarks print.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

/// Milliseconds of the steady clock since `start`.
inline double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

/// The middle value (the upper one of an even count); 0 for none.
inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

}  // namespace bench
