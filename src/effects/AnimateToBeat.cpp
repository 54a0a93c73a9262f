/*
 * Subscribes to a beat detector on the first frame and replays the animation of its own object on
 * energy beats, until OnDestroy unsubscribes.
 */
#include "effects/AnimateToBeat.h"

#include "platform/anim/SimpleAnimation.h"
#include "platform/audio/BeatDetector.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace skystack {

SKY_DEFINE_TYPE(AnimateToBeat) { fields.Field("detection", &AnimateToBeat::detection); }

void AnimateToBeat::OnFirstFrame() {
    _animation = GetComponent<sky::SimpleAnimation>();
    // The detector found is stored in the field itself, so OnDestroy unsubscribes from the same
    // one.
    if (!detection) detection = sky::Engine::Current().Find<sky::BeatDetector>();
    sky::BeatDetector* detector = detection.Get();
    if (detector == nullptr) {
        sky::Log::Warning("EFFECTS: " + sceneObject().Path() +
                          " found no BeatDetector in the scene; it does not move to the music");
        return;
    }
    detector->BeatDetected.Subscribe(this, &AnimateToBeat::OnBeat);
}

void AnimateToBeat::OnDestroy() {
    if (sky::BeatDetector* detector = detection.Get())
        detector->BeatDetected.Unsubscribe(this, &AnimateToBeat::OnBeat);
}

void AnimateToBeat::OnBeat(const sky::BeatEvent& event) {
    // Kicks arrive through the same event and are dropped here.
    if (event.kind != sky::BeatEvent::Kind::Energy) return;
    if (sky::SimpleAnimation* animation = _animation.Get()) animation->Play();
}

}  // namespace skystack
