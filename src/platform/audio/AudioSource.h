#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/WatchedPosition.h"

namespace sky {

class AudioLowPassFilter;
class AudioModule;

/// Plays one clip at a time. Field changes (volume, pitch, loop, bus, clip, and an
/// AudioLowPassFilter on the same object) reach the sound at the end of the frame; Play, Stop,
/// Pause, UnPause and SetTime act at once. Main thread only.
///
/// Playing runs on the audio device; without one (headless, muted) the position and
/// isPlaying still advance with the frame clock, exactly as if it were heard.
class AudioSource : public Component {
    SKY_TYPE(AudioSource)
  public:
    using Bus = VoiceParams::Bus;

    ~AudioSource() override;

    /// What Play plays; authored as a sound name (see AudioClips::Load). Changing it while
    /// playing stops the sound.
    std::shared_ptr<const AudioClip> clip;
    /// Linear gain, 0..1.
    float volume = 1.0f;
    /// Playback rate: 2 is an octave up and twice as fast. 0..8.
    float pitch = 1.0f;
    /// Starts again from the beginning when it ends.
    bool loop = false;
    /// Plays whenever it becomes active and enabled (and has a clip).
    bool playOnAwake = true;
    /// Which volume setting applies: effects or music.
    Bus bus = Bus::Effects;
    /// Pans by its x position around the AudioListener (see AudioListener); off, it plays from
    /// the centre.
    bool positional = true;

    /// Plays the clip from the start (or from a position set with SetTime since the last
    /// play), cutting off a play in progress. Only while active and enabled.
    void Play();
    /// Silences it and puts the position back to 0.
    void Stop();
    /// Holds it at the current sample; UnPause continues from exactly there.
    void Pause();
    void UnPause();
    /// Started and not stopped or ended; a paused source still counts as playing.
    bool isPlaying() const;
    bool isPaused() const;
    /// Position in seconds of the clip.
    float time() const;
    /// Moves the position; when not playing, the next Play starts there.
    void SetTime(float seconds);

    /// A promise that its fields, and its low-pass filter's, stay as they are: from the end of
    /// this frame on, nothing is sent for it until it plays again, it or the listener moves,
    /// or ReleaseChanges. For a far or silent loop whose driver sleeps.
    void HoldChanges() { _changesHeld = true; }
    void ReleaseChanges();

    /// Sends changed fields to the mixer; called by the audio module at the end of the frame.
    /// False once it is not playing.
    bool FlushChanges();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    bool AcquireVoice();
    void ReleaseVoice();
    VoiceParams CurrentParams() const;
    static bool SameParams(const VoiceParams& a, const VoiceParams& b);
    /// The first low-pass filter on its object, looked up again after filters came or went.
    const AudioLowPassFilter* Filter() const {
        return _filterKnown ? _filter.Get() : LookUpFilter();
    }
    const AudioLowPassFilter* LookUpFilter() const;

    AudioModule* _module = nullptr;
    Mixer::VoiceId _voice;
    int _moduleSlot = -1;
    int _playingSlot = -1;
    float _startTime = 0.0f;
    VoiceParams _postedParams;
    const AudioClip* _postedClip = nullptr;
    // The position it pans by.
    WatchedPosition _position;
    mutable Ref<AudioLowPassFilter> _filter;
    mutable bool _filterKnown = false;
    bool _changesHeld = false;
    friend class AudioModule;
    friend class AudioLowPassFilter;
};

}  // namespace sky
