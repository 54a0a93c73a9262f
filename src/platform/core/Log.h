#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace sky {

/// The engine log. Lines go to stderr unless a sink is set; callable from any thread.
class Log {
  public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(Level level, std::string_view message);

    /// Replaces where lines go; an empty sink restores stderr. Returns the previous sink.
    static Sink SetSink(Sink sink);
    /// Lines at Info are dropped when quiet (errors and warnings still show).
    static void SetQuiet(bool quiet);
    static const char* LevelName(Level level);
};

}  // namespace sky
