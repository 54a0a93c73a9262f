// Figures the benchmarks print.
#pragma once

#include <algorithm>
#include <vector>

namespace bench {

/// The middle value (the upper one of an even count); 0 for none.
inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

}  // namespace bench
