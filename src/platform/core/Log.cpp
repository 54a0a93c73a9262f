/*
 * Sends each log line to the installed sink, or to stderr when there is none, under one mutex that
 * also guards the sink and the quiet flag. The three level helpers funnel into Write, which checks
 * for a sink first, so a sink receives Info lines even when quiet is on.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>

namespace sky {

namespace {
std::mutex& LogMutex() {
    static std::mutex mutex;
    return mutex;
}
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
bool g_quiet = false;
}  // namespace

const char* Log::LevelName(Level level) {
    switch (level) {
        case Level::Info:
            return "INFO";
        case Level::Warning:
            return "WARNING";
        case Level::Error:
            return "ERROR";
    }
    return "?";
}

void Log::Write(Level level, std::string_view message) {
    std::lock_guard lock(LogMutex());
    if (const Sink& sink = CurrentSink()) {
        // Runs with the mutex held, and std::mutex is not recursive: a sink must not log or call
        // SetSink or SetQuiet itself.
        sink(level, message);
        return;
    }
    if (g_quiet && level == Level::Info) return;
    // A string_view need not end in a null, so the precision bounds what is printed.
    std::fprintf(stderr, "%s: %.*s\n", LevelName(level), static_cast<int>(message.size()),
                 message.data());
}

void Log::Info(std::string_view message) { Write(Level::Info, message); }
void Log::Warning(std::string_view message) { Write(Level::Warning, message); }
void Log::Error(std::string_view message) { Write(Level::Error, message); }

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(LogMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::SetQuiet(bool quiet) {
    std::lock_guard lock(LogMutex());
    g_quiet = quiet;
}

}  // namespace sky
