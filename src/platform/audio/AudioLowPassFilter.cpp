/*
 * Publishes the filter settings and, at each step of the component's life, makes the audio sources
 * on the same object look their filter up again.
 */
#include "platform/audio/AudioLowPassFilter.h"

#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"

namespace sky {

SKY_DEFINE_TYPE(AudioLowPassFilter) {
    fields.Field("cutoffFrequency", &AudioLowPassFilter::cutoffFrequency);
    fields.Field("resonanceQ", &AudioLowPassFilter::resonanceQ);
}

void AudioLowPassFilter::OnCreate() { TellSources(); }

void AudioLowPassFilter::OnEnable() { TellSources(); }

void AudioLowPassFilter::OnDisable() { TellSources(); }

void AudioLowPassFilter::OnDestroy() { TellSources(); }

void AudioLowPassFilter::TellSources() {
    for (AudioSource* source : sceneObject().GetComponents<AudioSource>()) {
        // Cleared even for a source without a module, so it will not rely on an old lookup later.
        // The call below wakes a source that is holding its changes.
        source->_filterKnown = false;
        if (source->_module != nullptr) source->_module->SendChangesOnce(*source);
    }
}

}  // namespace sky
