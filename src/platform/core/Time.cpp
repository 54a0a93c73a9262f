/*
 * Gives static access to the time state of the current engine, looked up anew on each call, so
 * nothing is cached here. The setters bring their input into range before storing it. Only the
 * wall clock bypasses the engine and asks the system.
 */
#include "platform/core/Time.h"

#include <chrono>
#include <ctime>

#include "platform/core/Engine.h"

namespace sky {

float Time::deltaTime() { return Engine::Current().time().deltaTime; }
float Time::unscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return Engine::Current().time().fixedDeltaTime; }
double Time::time() { return Engine::Current().time().time; }
double Time::realtimeSinceStartup() { return Engine::Current().time().realtimeSinceStartup; }
double Time::timeSinceLevelLoad() {
    const TimeState& t = Engine::Current().time();
    return t.time - t.sceneLoadTime;
}
float Time::timeScale() { return Engine::Current().time().timeScale; }
void Time::SetTimeScale(float scale) {
    // A negative scale becomes 0, so game time can stop but not run backwards.
    Engine::Current().time().timeScale = scale < 0.0f ? 0.0f : scale;
}
bool Time::gameTimeStopped() { return Engine::Current().time().gameTimeStopped; }
uint64_t Time::frameCount() { return Engine::Current().time().frameCount; }
uint64_t Time::physicsStepCount() { return Engine::Current().time().physicsStepCount; }
int Time::targetFrameRate() { return Engine::Current().time().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) {
    // Zero and negative rates all become -1, the one value for not set.
    Engine::Current().time().targetFrameRate = fps <= 0 ? -1 : fps;
}

int64_t Time::LocalTicks() {
    constexpr int64_t kTicksAtUnixEpoch = 621355968000000000LL;
    const auto now = std::chrono::system_clock::now();
    const int64_t utcTicks =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() / 100;
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_gmtoff is the local offset east of UTC in seconds, daylight saving included: 3600 adds
    // 36000000000 ticks.
    return kTicksAtUnixEpoch + utcTicks + static_cast<int64_t>(local.tm_gmtoff) * 10000000LL;
}

}  // namespace sky
