#include "support/LogCapture.h"

namespace sky::test {

namespace {
/// The captures alive, oldest first. Lines go to the newest, and one that ends out of turn
/// (two test worlds alive at once) leaves the others connected.
struct LiveCaptures {
    std::vector<LogCapture*> captures;
    Log::Sink before;  // the sink from before the first capture
};

LiveCaptures& Live() {
    static LiveCaptures live;
    return live;
}
}  // namespace

LogCapture::LogCapture() {
    LiveCaptures& live = Live();
    if (live.captures.empty()) {
        live.before = Log::SetSink([](Log::Level level, std::string_view text) {
            Live().captures.back()->_lines.push_back({level, std::string(text)});
        });
    }
    live.captures.push_back(this);
}

LogCapture::~LogCapture() {
    LiveCaptures& live = Live();
    std::erase(live.captures, this);
    if (live.captures.empty()) Log::SetSink(std::move(live.before));
}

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
