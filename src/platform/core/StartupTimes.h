#pragma once

#include <chrono>

namespace sky {

/// Where the time to the first drawn frame goes. Parts of the start-up time themselves under a
/// name; a part timed inside another is taken out of the other's time, so the parts add up to
/// the total. Main thread only (time taken on other threads is not counted) and only until
/// the report: later work costs nothing to time.
class StartupTimes {
  public:
    using Clock = std::chrono::steady_clock;

    /// Times the rest of the enclosing block under `part` (a string literal).
    class Scope {
      public:
        explicit Scope(const char* part);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        const char* _part;
        Scope* _outer;
        Clock::time_point _resumed;
        Clock::duration _spent{};
        bool _counted;
    };

    /// The moment the start-up began; the first call (the first Scope) sets it.
    static void Begin();
    /// Logs one line per part ("APP: startup <part>: <ms> ms") in the order first timed, then
    /// the total since Begin; timing stops. With `print` false timing just stops.
    static void Finish(bool print);
};

}  // namespace sky
