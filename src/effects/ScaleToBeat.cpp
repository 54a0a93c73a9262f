/*
 * Pulses the object's scale on kicks. The beat handler only sets a target scale and restarts a
 * timer; OnFrame eases the real scale towards that target and puts the target back to rest once
 * the hold is over.
 */
#include "effects/ScaleToBeat.h"

#include "platform/audio/BeatDetector.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace skystack {

namespace {
constexpr float kKickScale = 1.2f;
constexpr float kRestScale = 1.0f;
constexpr double kKickHoldSeconds = 0.3;
// The share of the remaining gap closed each frame.
constexpr float kEasingDivisor = 5.0f;
}  // namespace

SKY_DEFINE_TYPE(ScaleToBeat) { fields.Field("detection", &ScaleToBeat::detection); }

void ScaleToBeat::OnFirstFrame() {
    // An empty field is not filled by a search, so without a detector no kick ever arrives.
    if (sky::BeatDetector* detector = detection.Get())
        detector->BeatDetected.Subscribe(this, &ScaleToBeat::MyCallbackEventHandler);
}

void ScaleToBeat::OnDestroy() {
    if (sky::BeatDetector* detector = detection.Get())
        detector->BeatDetected.Unsubscribe(this, &ScaleToBeat::MyCallbackEventHandler);
}

void ScaleToBeat::MyCallbackEventHandler(const sky::BeatEvent& event) {
    if (event.kind != sky::BeatEvent::Kind::Kick) return;
    _timeSinceKick = 0.0f;
    _extraSpeed2 = kKickScale;
}

void ScaleToBeat::OnFrame() {
    _timeSinceKick += sky::Time::deltaTime();
    if (static_cast<double>(_timeSinceKick) > kKickHoldSeconds) _extraSpeed2 = kRestScale;
    // From 1.0 towards 1.2 the first frames give 1.04 and 1.072. The step is per frame, not per
    // second, so a higher frame rate eases faster.
    _extraSpeedEased2 += (_extraSpeed2 - _extraSpeedEased2) / kEasingDivisor;
    transform().SetLocalScale({_extraSpeedEased2, _extraSpeedEased2, _extraSpeedEased2});
}

}  // namespace skystack
