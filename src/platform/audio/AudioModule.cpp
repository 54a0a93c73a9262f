#include "platform/audio/AudioModule.h"

#include <cassert>
#include <cmath>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/content/ContentModule.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace sky {

AudioModule::AudioModule(bool silent) {
    if (silent) {
        Log::Info("AUDIO: muted; sounds play silently");
        return;
    }
    std::string error;
    if (_device.Open(_mixer, error)) {
        Log::Info("AUDIO: playing through " + _device.driver() + " at 48000 Hz");
    } else {
        Log::Warning("AUDIO: no audio device (" + error + "); running without sound");
    }
}

AudioModule::~AudioModule() {
    _device.Close();
    for (AudioSource* source : _sources) {
        // Sources outliving their engine keep nothing of it.
        source->_module = nullptr;
        source->_moduleSlot = -1;
        source->_voice = {};
    }
}

AudioModule& AudioModule::Of(Engine& engine) {
    if (AudioModule* module = engine.GetModule<AudioModule>()) return *module;
    return *engine.AddModule(std::make_unique<AudioModule>(true));
}

AudioSettings AudioModule::settings() const {
    if (ContentModule* content = ContentModule::Current()) {
        return AudioSettings::Load(content->preferences());
    }
    return _unstoredSettings;
}

void AudioModule::SetSettings(const AudioSettings& settings) {
    _unstoredSettings = settings.Clamped();
    if (ContentModule* content = ContentModule::Current()) {
        _unstoredSettings.Save(content->preferences());
    }
    ApplySettings();
}

void AudioModule::SetMuted(bool muted) {
    _muted = muted;
    ApplySettings();
}

void AudioModule::ApplySettings() {
    const AudioSettings s = settings();
    _mixer.SetMasterVolume(_muted ? 0.0f : s.masterVolume);
    _mixer.SetBusVolume(VoiceParams::Bus::Music, s.musicVolume);
    _mixer.SetBusVolume(VoiceParams::Bus::Effects, s.effectsVolume);
}

void AudioModule::Register(AudioSource& source) {
    assert(source._moduleSlot < 0);
    source._moduleSlot = static_cast<int>(_sources.size());
    _sources.push_back(&source);
}

void AudioModule::Unregister(AudioSource& source) {
    const int slot = source._moduleSlot;
    assert(slot >= 0 && static_cast<size_t>(slot) < _sources.size());
    if (slot < 0 || static_cast<size_t>(slot) >= _sources.size()) return;
    AudioSource* last = _sources.back();
    _sources[static_cast<size_t>(slot)] = last;
    last->_moduleSlot = slot;
    _sources.pop_back();
    source._moduleSlot = -1;
}

void AudioModule::AddListener(AudioListener& listener) { _listeners.push_back(&listener); }

void AudioModule::RemoveListener(AudioListener& listener) { std::erase(_listeners, &listener); }

const AudioListener* AudioModule::listener() const {
    return _listeners.empty() ? nullptr : _listeners.front();
}

void AudioModule::EndFrame(Engine& engine) {
    ApplySettings();
    for (AudioSource* source : _sources) source->FlushChanges();
    if (!silent()) return;
    _silentFrameDebt += static_cast<double>(engine.time().unscaledDeltaTime) * Mixer::kSampleRate;
    const double whole = std::floor(_silentFrameDebt);
    _silentFrameDebt -= whole;
    _mixer.Advance(static_cast<int64_t>(whole));
}

void AudioModule::Shutdown(Engine& /*engine*/) { _device.Close(); }

}  // namespace sky
