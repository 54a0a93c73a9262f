#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "platform/core/Compat.h"

namespace sky {

/// A frame routine: a coroutine owned by a component, started with Component::StartRoutine.
/// Its first pass runs inside the call that starts it; it then resumes after each wait.
///
///     Routine Blink() { for (;;) { Toggle(); co_await Seconds(0.5f); } }
class Routine {
  public:
    struct promise_type {
        enum class Wait { None, Frame, Seconds };
        Wait wait = Wait::None;
        uint64_t resumeFrame = 0;
        double resumeTime = 0.0;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    /// Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(_handle, {}); }

  private:
    Handle _handle;
};

/// Waits until the next frame's routine pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

/// Waits a number of seconds of game (scaled) time; at least until the next frame.
struct Seconds {
    float seconds = 0.0f;
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

/// Identifies a started routine so that its owner can stop it. Default: no routine.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace sky
