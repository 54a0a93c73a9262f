#pragma once

#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/core/EngineModule.h"
#include "platform/core/SlotList.h"

namespace sky {

class AudioListener;
class Engine;

/// The engine's sound: the mixer, the output device and the player's volume settings. At the
/// end of each frame it sends the changed fields of playing sources to the mixer; with no device it
/// moves every sound on by the frame's real time instead, so positions and isPlaying behave the
/// same whether or not anything is heard.
class AudioModule final : public EngineModule {
  public:
    /// Opens the default audio device unless `silent` (--headless, --mute). With no device it
    /// warns once and runs silent.
    explicit AudioModule(bool silent = false);
    ~AudioModule() override;

    /// The engine's audio module; adds a silent one when none was set up (tests, tools).
    static AudioModule& Of(Engine& engine);

    Mixer& mixer() { return _mixer; }
    /// Nothing is heard: no device, asked to be silent, or shut down.
    bool silent() const { return !_device.isOpen(); }

    /// The volumes in the preferences store of the running engine's content module; without
    /// one, the last ones set in this run.
    AudioSettings settings() const;
    /// Applies the volumes at once and stores them in the preferences.
    void SetSettings(const AudioSettings& settings);
    /// Applies the stored volumes to the mixer (also done at the end of every frame, so
    /// preference changes from anywhere take effect).
    void ApplySettings();
    /// Silences everything without touching the stored volumes (the game's mute switch).
    void SetMuted(bool muted);
    bool muted() const { return _muted; }

    /// The listener sounds pan around: the first enabled one; nullptr when there is none.
    const AudioListener* listener() const {
        return _listeners.empty() ? nullptr : _listeners.front();
    }

    void EndFrame(Engine& engine) override;
    /// Closes the device; sounds go on silently.
    void Shutdown(Engine& engine) override;

  private:
    friend class AudioListener;
    friend class AudioLowPassFilter;
    friend class AudioSource;
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    /// `source` was started: its changes are sent until it is found stopped.
    void NotePlaying(AudioSource& source) {
        if (!Playing::Contains(source)) _playing.Add(source);
        SendChangesOnce(source);
    }
    /// Looks at a playing source's changes at the end of this frame even if it holds them.
    void SendChangesOnce(AudioSource& source) { _playing.SetAsleep(source, false); }
    /// What pans every source; held sources are looked at again when it changes.
    struct PanInputs {
        const AudioListener* listener = nullptr;
        float x = 0.0f, halfWidth = 0.0f, stereoWidth = 0.0f;
        bool operator==(const PanInputs&) const = default;
    };
    PanInputs CurrentPanInputs() const;

    Mixer _mixer;
    AudioDevice _device;
    SlotList<AudioSource, &AudioSource::_moduleSlot> _sources;  // those holding a voice
    using Playing = SlotList<AudioSource, &AudioSource::_playingSlot>;
    Playing _playing;                        // started, not seen stopped since
    std::vector<AudioListener*> _listeners;  // enabled, in enable order
    AudioSettings _unstoredSettings;         // used while no preferences store is running
    PanInputs _panInputs;                    // at the last end of frame
    double _silentFrameDebt = 0.0;
    bool _muted = false;
};

}  // namespace sky
