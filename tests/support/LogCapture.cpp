#include "support/LogCapture.h"

namespace sky::test {

LogCapture::LogCapture() {
    _previous = Log::SetSink([this](Log::Level level, std::string_view text) {
        _lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(_previous)); }

int LogCapture::Count(Log::Level level, const std::string& fragment) const {
    return CountIf(
        level, [&](const std::string& text) { return text.find(fragment) != std::string::npos; });
}

int LogCapture::CountExact(Log::Level level, const std::string& text) const {
    return CountIf(level, [&](const std::string& line) { return line == text; });
}

bool LogCapture::Contains(const std::string& fragment) const {
    for (const Line& line : _lines) {
        if (line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace sky::test
