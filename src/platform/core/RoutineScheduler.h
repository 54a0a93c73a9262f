#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Routine.h"

namespace sky {

class Component;

/// Runs the frame routines of all components: first pass at start, then each due wait.
class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    /// Runs the first pass now; returns a handle unless the routine finished in that pass.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const Component& owner, RoutineHandle handle);
    void StopAll(const Component& owner);
    /// Makes the routine's frame waits stand still too while the game clock is stopped.
    void FollowGameClock(const Component& owner, RoutineHandle handle);
    /// Resumes every routine whose wait is over (routines started during this call wait).
    /// While `gameClockRuns` is false (time scale 0), routines that follow the game clock wait.
    void Tick(uint64_t frame, double time, bool gameClockRuns = true);
    /// Frees finished and stopped routines that are not running.
    void Compact();
    size_t LiveCount() const;

  private:
    struct Entry {
        Routine::Handle handle;
        Component* owner = nullptr;
        uint64_t id = 0;
        bool stopped = false;
        bool running = false;
        bool followsGameClock = false;
    };
    void Resume(Entry& entry);
    void Finish(Entry& entry);

    std::vector<std::unique_ptr<Entry>> _entries;
    uint64_t _nextId = 0;
    bool _needsCompact = false;
};

}  // namespace sky
