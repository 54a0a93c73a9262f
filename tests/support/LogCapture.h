#pragma once

#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace sky::test {

/// Collects engine log lines while alive, instead of printing them.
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
    bool Contains(const std::string& fragment) const;
    void Clear() { _lines.clear(); }

  private:
    std::vector<Line> _lines;
    Log::Sink _previous;
};

}  // namespace sky::test
