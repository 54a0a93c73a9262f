/*
 * Splits the time spent in nested scopes so that each moment counts for the innermost open scope
 * alone. Open scopes form a stack linked through _outer, with its top in the shared state, and a
 * closing scope adds its own time to the row of its name. The report logs those rows and then the
 * total, after which new scopes cost only a check.
 */
#include "platform/core/StartupTimes.h"

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"

namespace sky {

namespace {
struct Part {
    const char* name;
    StartupTimes::Clock::duration spent;
};

struct State {
    bool begun = false;
    bool finished = false;
    std::thread::id mainThread;
    StartupTimes::Clock::time_point start;
    StartupTimes::Scope* innermost = nullptr;
    std::vector<Part> parts;
};

State& Shared() {
    static State state;
    return state;
}

// Until the clock has begun any thread passes, and the thread that begins it becomes the main
// thread.
bool Timing() {
    const State& state = Shared();
    return !state.finished && (!state.begun || state.mainThread == std::this_thread::get_id());
}

double Milliseconds(StartupTimes::Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}
}  // namespace

void StartupTimes::Begin() {
    State& state = Shared();
    if (state.begun) return;
    state.begun = true;
    state.mainThread = std::this_thread::get_id();
    state.start = Clock::now();
}

StartupTimes::Scope::Scope(const char* part) : _part(part), _outer(nullptr), _counted(Timing()) {
    if (!_counted) return;
    Begin();
    State& state = Shared();
    const Clock::time_point now = Clock::now();
    _outer = state.innermost;
    // Pauses the outer scope. With the outer opened at 0 ms, the inner running from 10 to 30 and
    // the outer closing at 35, the outer gets 10 + 5 = 15 and the inner 20.
    if (_outer != nullptr) _outer->_spent += now - _outer->_resumed;
    state.innermost = this;
    _resumed = now;
}

StartupTimes::Scope::~Scope() {
    if (!_counted) return;
    State& state = Shared();
    const Clock::time_point now = Clock::now();
    _spent += now - _resumed;
    state.innermost = _outer;
    if (_outer != nullptr) _outer->_resumed = now;
    // A scope still open at the report is unlinked above but adds no row.
    if (state.finished) return;
    for (Part& part : state.parts) {
        // Compares the text, so scopes in different places that share a name add up in one row.
        if (std::string_view(part.name) == _part) {
            part.spent += _spent;
            return;
        }
    }
    state.parts.push_back({_part, _spent});
}

void StartupTimes::Finish(bool print) {
    State& state = Shared();
    if (state.finished) return;
    state.finished = true;
    if (!print || !state.begun) return;
    char line[160];
    for (const Part& part : state.parts) {
        std::snprintf(line, sizeof line, "APP: startup %s: %.1f ms", part.name,
                      Milliseconds(part.spent));
        Log::Info(line);
    }
    std::snprintf(line, sizeof line, "APP: startup total to the first frame: %.1f ms",
                  Milliseconds(Clock::now() - state.start));
    Log::Info(line);
}

}  // namespace sky
