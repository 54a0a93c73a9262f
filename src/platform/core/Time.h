#pragma once

#include <cstdint>

namespace sky {

/// The clock of the running engine. Frame values are fixed for the whole frame.
class Time {
  public:
    /// Scaled seconds since the last frame.
    static float deltaTime();
    static float unscaledDeltaTime();
    /// The physics step, 0.02 s.
    static float fixedDeltaTime();
    /// Scaled seconds since start.
    static double time();
    /// Unscaled seconds since start (in headless runs, the sum of the fixed deltas).
    static double realtimeSinceStartup();
    /// Scaled seconds since the last single scene load.
    static double timeSinceLevelLoad();
    static float timeScale();
    /// Scales game time from the next frame on: 0 stops it (a pause), 1 is real time.
    static void SetTimeScale(float scale);
    /// This frame began with the time scale at 0: its delta is 0, no physics step runs, and
    /// routines that follow the game clock wait. Per-frame game logic skips such frames.
    static bool gameTimeStopped();
    static uint64_t frameCount();
    /// Fixed physics steps begun since start, the one running now included.
    static uint64_t physicsStepCount();
    /// Frames per second the window loop aims at; -1 when not set.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    /// The local wall clock in 100-nanosecond ticks since 0001-01-01.
    static int64_t LocalTicks();
};

}  // namespace sky
