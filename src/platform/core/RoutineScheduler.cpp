/*
 * Drives coroutines through their waits. A co_await writes its due frame and time into the
 * promise, and Tick later reads them to decide whether to resume. Stopping only marks an entry and
 * lowers its owner's count; the coroutine frame is destroyed afterwards in Compact, because a
 * routine may stop itself, or be stopped by code it calls, while it is still running.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace sky {

void NextFrame::await_suspend(Routine::Handle handle) const noexcept {
    auto& promise = handle.promise();
    promise.wait = Routine::promise_type::Wait::Frame;
    promise.resumeFrame = Engine::Current().time().frameCount + 1;
}

void Seconds::await_suspend(Routine::Handle handle) const noexcept {
    auto& promise = handle.promise();
    const TimeState& time = Engine::Current().time();
    promise.wait = Routine::promise_type::Wait::Seconds;
    // Keeps a routine started earlier in this frame from resuming in the same frame's Tick, even
    // with a wait of 0 seconds.
    promise.resumeFrame = time.frameCount + 1;
    promise.resumeTime = time.time + static_cast<double>(seconds);
}

RoutineScheduler::~RoutineScheduler() {
    // Frees the frames without touching the owners or their counts.
    for (auto& entry : _entries) {
        if (entry->handle) entry->handle.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    auto entry = std::make_unique<Entry>();
    entry->handle = handle;
    entry->owner = &owner;
    // Ids start at 1, so a default handle with id 0 matches no entry.
    entry->id = ++_nextId;
    ++owner._routineCount;
    // Refers to the heap entry, not the vector slot, so it stays valid if the first pass starts
    // more routines and the vector grows.
    Entry& ref = *entry;
    _entries.push_back(std::move(entry));
    Resume(ref);
    return ref.stopped ? RoutineHandle{} : RoutineHandle{ref.id};
}

void RoutineScheduler::Resume(Entry& entry) {
    entry.running = true;
    entry.handle.resume();
    entry.running = false;
    if (entry.handle.done()) Finish(entry);
    if (entry.stopped) _needsCompact = true;
}

// May be called twice for one entry, as when a routine stops itself and then ends; the flag makes
// sure the owner's count drops once.
void RoutineScheduler::Finish(Entry& entry) {
    if (!entry.stopped) {
        entry.stopped = true;
        if (entry.owner != nullptr) --entry.owner->_routineCount;
    }
    _needsCompact = true;
}

void RoutineScheduler::Stop(const Component& owner, RoutineHandle handle) {
    for (auto& entry : _entries) {
        if (entry->id == handle.id && entry->owner == &owner) {
            Finish(*entry);
            return;
        }
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
    // The count covers routines not yet stopped, so an owner without live ones skips the scan.
    if (owner._routineCount == 0) return;
    for (auto& entry : _entries) {
        if (entry->owner == &owner && !entry->stopped) Finish(*entry);
    }
}

void RoutineScheduler::FollowGameClock(const Component& owner, RoutineHandle handle) {
    for (auto& entry : _entries) {
        if (entry->id == handle.id && entry->owner == &owner) {
            entry->followsGameClock = true;
            return;
        }
    }
}

void RoutineScheduler::Tick(uint64_t frame, double time, bool gameClockRuns) {
    // The count is fixed up front and entries are reached by index, since a resumed routine may
    // append new ones, which would invalidate iterators.
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = *_entries[i];
        if (entry.stopped || (entry.followsGameClock && !gameClockRuns)) continue;
        const auto& promise = entry.handle.promise();
        if (promise.resumeFrame > frame) continue;
        if (promise.wait == Routine::promise_type::Wait::Seconds &&
            time + 1e-6 < promise.resumeTime) {
            continue;
        }
        Resume(entry);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    if (!_needsCompact) return;
    _needsCompact = false;
    // Stable, so the remaining routines keep resuming in the order they were started. A stopped
    // entry that is still running stays, as destroying a coroutine that is not suspended is
    // undefined.
    auto keep = std::stable_partition(_entries.begin(), _entries.end(),
                                      [](const auto& e) { return !e->stopped || e->running; });
    for (auto it = keep; it != _entries.end(); ++it) (*it)->handle.destroy();
    _entries.erase(keep, _entries.end());
    for (const auto& e : _entries) {
        if (e->stopped) _needsCompact = true;  // still running: free on a later pass
    }
}

size_t RoutineScheduler::LiveCount() const {
    return static_cast<size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const auto& e) { return !e->stopped; }));
}

}  // namespace sky
