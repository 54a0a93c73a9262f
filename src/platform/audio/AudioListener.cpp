/*
 * Publishes the listener's fields and adds it to the audio module's list while enabled, with its
 * position watched for the same span.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioModule.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace sky {

SKY_DEFINE_TYPE(AudioListener) {
    fields.Field("halfWidth", &AudioListener::halfWidth)
        .Field("stereoWidth", &AudioListener::stereoWidth);
}

void AudioListener::OnEnable() {
    _position.Watch(transform());
    AudioModule::Of(Engine::Current()).AddListener(*this);
}

void AudioListener::OnDisable() {
    _position.Unwatch();
    // Uses CurrentModule instead of Of, which would add a new silent module when none exists.
    if (auto* module = Engine::CurrentModule<AudioModule>()) module->RemoveListener(*this);
}

}  // namespace sky
