/*
 * Ties sources, listeners and volume settings to one mixer and output device. Sources register
 * themselves and are listed as playing once started; EndFrame applies the volumes, wakes held
 * sources when the pan inputs change, flushes the playing ones and drops those that have stopped.
 * Without an open device, EndFrame also moves the mixer on by the frame's real time.
 */
#include "platform/audio/AudioModule.h"

#include <cmath>
#include <string>

#include "platform/audio/AudioListener.h"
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
    // Stops the audio thread before the sources lose their voices and the mixer is destroyed.
    _device.Close();
    _sources.ForEach([](AudioSource& source) {
        // Sources outliving their engine keep nothing of it.
        source._module = nullptr;
        // -1 marks a source as being in no list, so it no longer refers to slots of lists that are
        // about to go.
        source._moduleSlot = -1;
        source._playingSlot = -1;
        source._voice = {};
    });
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
    // Kept even when a preferences store exists, so the last volumes set remain available once it
    // is gone.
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
    // Muting zeroes only the master volume; the bus volumes and the stored settings stay as they
    // were.
    _mixer.SetMasterVolume(_muted ? 0.0f : s.masterVolume);
    _mixer.SetBusVolume(VoiceParams::Bus::Music, s.musicVolume);
    _mixer.SetBusVolume(VoiceParams::Bus::Effects, s.effectsVolume);
}

void AudioModule::Register(AudioSource& source) { _sources.Add(source); }

void AudioModule::Unregister(AudioSource& source) {
    _sources.Remove(source);
    // Removed from both lists, or EndFrame would go on using a source that has left.
    _playing.Remove(source);
}

void AudioModule::AddListener(AudioListener& listener) { _listeners.push_back(&listener); }

void AudioModule::RemoveListener(AudioListener& listener) { std::erase(_listeners, &listener); }

AudioModule::PanInputs AudioModule::CurrentPanInputs() const {
    const AudioListener* heard = listener();
    if (heard == nullptr) return {};
    return {heard, heard->x(), heard->halfWidth, heard->stereoWidth};
}

void AudioModule::EndFrame(Engine& engine) {
    ApplySettings();
    // Pan depends on the listener as well as the source, so a moved or different listener must
    // also reach sources that hold their changes.
    if (const PanInputs pan = CurrentPanInputs(); pan != _panInputs) {
        _panInputs = pan;
        _playing.WakeAll();
    }
    _playing.ForEach([this](AudioSource& source) {
        if (!source.FlushChanges()) {
            _playing.Remove(source);
        } else if (source._changesHeld) {
            // A source holding its changes sleeps until SendChangesOnce or a change of pan inputs
            // wakes it.
            _playing.SetAsleep(source, true);
        }
    });
    if (!silent()) return;
    // The mixer moves in whole frames, so the fraction is carried over. At 144 frames per second
    // each one owes 333.33 samples: 333 are advanced and about 0.33 stays for the next, so the
    // sound does not drift behind real time.
    _silentFrameDebt += static_cast<double>(engine.time().unscaledDeltaTime) * Mixer::kSampleRate;
    const double whole = std::floor(_silentFrameDebt);
    _silentFrameDebt -= whole;
    _mixer.Advance(static_cast<int64_t>(whole));
}

void AudioModule::Shutdown(Engine& /*engine*/) { _device.Close(); }

}  // namespace sky
