#include "support/LogCapture.h"

namespace sky::test {

LogCapture::LogCapture() {
    _previous = Log::SetSink([this](Log::Level level, std::string_view text) {
        _lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(_previous)); }

int LogCapture::Count(Log::Level level, const std::string& fragment) const {
    int n = 0;
    for (const Line& line : _lines) {
        if (line.level == level && line.text.find(fragment) != std::string::npos) ++n;
    }
    return n;
}

bool LogCapture::Contains(const std::string& fragment) const {
    for (const Line& line : _lines) {
        if (line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace sky::test
