/*
 * Drives one mixer voice from the component's fields. The first Play that succeeds in getting a
 * voice also sets _module, and both stay until ReleaseVoice, so a non-null _module means a voice
 * is held; without one the transport calls do nothing. Play notes the parameters and clip it
 * posted, and FlushChanges compares the fields with that note and sends only differences. A
 * position set while nothing plays waits in _startTime for the next Play.
 */
#include "platform/audio/AudioSource.h"

#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioLowPassFilter.h"
#include "platform/audio/AudioModule.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace sky {

SKY_DEFINE_TYPE(AudioSource) {
    fields.Field("clip", &AudioSource::clip);
    fields.Field("volume", &AudioSource::volume).Range(0, 1);
    fields.Field("pitch", &AudioSource::pitch).Range(0, 8);
    fields.Field("loop", &AudioSource::loop);
    fields.Field("playOnAwake", &AudioSource::playOnAwake);
    fields.Enum("bus", &AudioSource::bus, {{"Effects", Bus::Effects}, {"Music", Bus::Music}});
    fields.Field("positional", &AudioSource::positional);
}

// Does nothing after OnDestroy has run, because ReleaseVoice returns at once when _module is null.
AudioSource::~AudioSource() { ReleaseVoice(); }

void AudioSource::OnEnable() {
    // It plays only while enabled, so only then does its position matter.
    _position.Watch(transform(), [this] {
        if (_module != nullptr) _module->SendChangesOnce(*this);
    });
    // Makes the next CurrentParams look the filter up afresh. It has to come before Play, which
    // reads the parameters.
    _filterKnown = false;
    if (playOnAwake && clip) Play();
}

// The voice is stopped but not given back, so enabling again can play without needing a free slot.
void AudioSource::OnDisable() {
    ReleaseChanges();
    Stop();
    _position.Unwatch();
}

void AudioSource::ReleaseChanges() {
    _changesHeld = false;
    if (_module != nullptr) _module->SendChangesOnce(*this);
}

void AudioSource::OnDestroy() { ReleaseVoice(); }

bool AudioSource::AcquireVoice() {
    if (_voice.valid()) return true;
    Engine* engine = Engine::CurrentOrNull();
    if (engine == nullptr) return false;
    AudioModule& module = AudioModule::Of(*engine);
    module.ApplySettings();  // the stored volumes hold from the very first sound
    // _module is set only once the voice is valid, so a full mixer leaves this source as if it had
    // never played, and a later Play tries again.
    _voice = module.mixer().CreateVoice();
    if (!_voice.valid()) return false;
    _module = &module;
    _module->Register(*this);
    return true;
}

void AudioSource::ReleaseVoice() {
    if (_module == nullptr) return;
    _module->Unregister(*this);
    // The mixer also resets _voice through the reference, which lets AcquireVoice ask for a new
    // one later.
    _module->mixer().ReleaseVoice(_voice);
    _module = nullptr;
    _postedClip = nullptr;
}

VoiceParams AudioSource::CurrentParams() const {
    VoiceParams p;
    p.volume = volume;
    p.pitch = pitch;
    p.loop = loop;
    p.bus = bus;
    // Without a voice, a listener or the positional flag, pan keeps the VoiceParams default.
    if (const AudioListener* listener = _module != nullptr ? _module->listener() : nullptr;
        listener != nullptr && positional) {
        p.pan = listener->PanAt(_position.Of(transform()).x);
    }
    if (const AudioLowPassFilter* filter = Filter(); filter && filter->enabled()) {
        p.lowPass = true;
        p.cutoffHz = filter->cutoffFrequency;
        p.resonanceQ = filter->resonanceQ;
    }
    return p;
}

const AudioLowPassFilter* AudioSource::LookUpFilter() const {
    _filter = GetComponent<AudioLowPassFilter>();
    // A failed lookup is remembered too, so a source with no filter does not search its object
    // each time.
    _filterKnown = true;
    return _filter.Get();
}

bool AudioSource::SameParams(const VoiceParams& a, const VoiceParams& b) {
    return a.volume == b.volume && a.pitch == b.pitch && a.loop == b.loop && a.bus == b.bus &&
           a.lowPass == b.lowPass && a.cutoffHz == b.cutoffHz && a.resonanceQ == b.resonanceQ &&
           a.pan == b.pan;
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("AUDIO: cannot play an audio source that is not active and enabled: " +
                     sceneObject().Path());
        return;
    }
    if (!clip) {
        // Playing with no clip silences whatever the voice was still playing.
        Stop();
        return;
    }
    if (!AcquireVoice()) return;
    // Made here, on the main thread, rather than on the audio thread's first pull.
    if (!_module->silent()) clip->Prepare();
    // Comes after AcquireVoice because the listener is reached through _module.
    const VoiceParams params = CurrentParams();
    _module->mixer().Play(_voice, clip, params, _startTime);
    _module->NotePlaying(*this);
    // The start position serves one Play; the next one begins at 0 unless SetTime is called again.
    _startTime = 0.0f;
    _postedParams = params;
    _postedClip = clip.get();
}

void AudioSource::Stop() {
    _startTime = 0.0f;
    if (_module != nullptr) _module->mixer().Stop(_voice);
}

void AudioSource::Pause() {
    if (_module != nullptr) _module->mixer().Pause(_voice);
}

void AudioSource::UnPause() {
    if (_module != nullptr) _module->mixer().Resume(_voice);
}

bool AudioSource::isPlaying() const {
    return _module != nullptr && _module->mixer().Status(_voice).playing;
}

bool AudioSource::isPaused() const {
    return _module != nullptr && _module->mixer().Status(_voice).paused;
}

float AudioSource::time() const {
    if (_module != nullptr) {
        const Mixer::VoiceStatus s = _module->mixer().Status(_voice);
        // A paused voice still counts as playing, so its held position is reported; otherwise the
        // pending start is.
        if (s.playing) return static_cast<float>(s.position);
    }
    return _startTime;
}

void AudioSource::SetTime(float seconds) {
    // Negative, NaN and infinite times all become 0, so SetTime(-2) means the beginning.
    const float clean = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
    if (isPlaying()) {
        _module->mixer().Seek(_voice, clean);
    } else {
        _startTime = clean;
    }
}

bool AudioSource::FlushChanges() {
    if (_module == nullptr || !isPlaying()) return false;
    Mixer& mixer = _module->mixer();
    // Compares addresses only. Noting the new clip before stopping means the swap is handled once;
    // hearing the new clip takes another Play.
    if (clip.get() != _postedClip) {
        _postedClip = clip.get();
        mixer.Stop(_voice);
        return false;
    }
    const VoiceParams params = CurrentParams();
    if (SameParams(params, _postedParams)) return true;
    mixer.SetParams(_voice, params);
    _postedParams = params;
    return true;
}

}  // namespace sky
