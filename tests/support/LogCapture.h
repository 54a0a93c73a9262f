#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace sky::test {

/// Collects engine log lines while alive, instead of printing them; while several are alive,
/// the newest gets the lines.
class LogCapture {
  public:
    struct Line {
        Log::Level level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return _lines; }
    /// Lines at `level` that contain `fragment`.
    int Count(Log::Level level, const std::string& fragment = "") const;
    /// Lines at `level` that are exactly `text`.
    int CountExact(Log::Level level, const std::string& text) const;
    bool Contains(const std::string& fragment) const;
    void Clear() { _lines.clear(); }

  private:
    template <typename Match>
    int CountIf(Log::Level level, Match matches) const {
        return static_cast<int>(std::count_if(_lines.begin(), _lines.end(), [&](const Line& line) {
            return line.level == level && matches(line.text);
        }));
    }

    std::vector<Line> _lines;
};

}  // namespace sky::test
