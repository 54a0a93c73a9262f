#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Biquad.h"
#include "platform/audio/Limiter.h"
#include "platform/audio/MusicTap.h"
#include "platform/audio/SpscQueue.h"
#include "platform/audio/StereoPan.h"

namespace sky {

/// What a voice plays with; may change while it plays. Values are clamped when posted.
struct VoiceParams {
    /// Output group of a voice; each group has its own volume.
    enum class Bus { Effects, Music };

    /// Linear gain, 0..1.
    float volume = 1.0f;
    /// Playback rate: 2 plays an octave up in half the time. 0..8.
    float pitch = 1.0f;
    bool loop = false;
    Bus bus = Bus::Effects;
    /// Runs the voice through a low-pass biquad.
    bool lowPass = false;
    /// Low-pass cutoff in hertz.
    float cutoffHz = 5000.0f;
    /// Low-pass resonance (0.707 is flat).
    float resonanceQ = 1.0f;
    /// Stereo position: -1 fully left, 0 centre, 1 fully right (see PanGains).
    float pan = 0.0f;
};

/// Our own mixer: voices that resample their clip at any pitch, with volume, looping,
/// sample-accurate pause, seeking, stereo panning and an optional low-pass filter, summed
/// through an effects and a music bus and a master volume, then a limiter that keeps 1 dB of
/// headroom, into 48 kHz stereo float.
///
/// Threads: the thread that pulls samples (Mix or Advance; the audio device's thread, or the
/// caller's when there is no device) owns the voices. Every other call is for the main thread
/// only: it posts a command to a lock-free queue and returns; Status answers at once from
/// what the puller last published and what was posted since.
class Mixer {
  public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;
    /// The limiter's ceiling on the master bus, dB below full scale.
    static constexpr float kCeilingDb = -1.0f;

    /// A voice slot; stays valid until released.
    struct VoiceId {
        uint32_t slot = UINT32_MAX;
        uint32_t generation = 0;
        bool valid() const { return slot != UINT32_MAX; }
    };

    /// A voice as the main thread sees it. A paused voice still counts as playing.
    struct VoiceStatus {
        bool playing = false;
        bool paused = false;
        /// Playback position in seconds of the clip (independent of pitch).
        double position = 0.0;
    };

    /// Room for `maxVoices` voices and `commandCapacity` queued commands.
    explicit Mixer(int maxVoices = 1024, size_t commandCapacity = 8192);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Main thread ---------------------------------------------------------------------------
    /// Reserves a silent voice; invalid when every slot is taken (warned once).
    VoiceId CreateVoice();
    /// Stops the voice and gives its slot back; `id` is reset.
    void ReleaseVoice(VoiceId& id);
    /// Plays `clip` from `startSeconds`, cutting off whatever the voice played.
    void Play(VoiceId id, std::shared_ptr<const AudioClip> clip, const VoiceParams& params,
              double startSeconds = 0.0);
    /// Silences the voice; its position goes back to 0.
    void Stop(VoiceId id);
    /// Holds the voice at its current sample; Resume continues from that very sample.
    void Pause(VoiceId id);
    void Resume(VoiceId id);
    /// Moves the position (seconds of the clip; wrapped when looping, clamped otherwise).
    void Seek(VoiceId id, double seconds);
    void SetParams(VoiceId id, const VoiceParams& params);
    VoiceStatus Status(VoiceId id) const;

    /// Volumes 0..1; they apply from the next pulled block.
    void SetBusVolume(VoiceParams::Bus bus, float volume);
    float busVolume(VoiceParams::Bus bus) const;
    void SetMasterVolume(float volume);
    float masterVolume() const;

    /// The music bus as it is mixed, for beat detection; also fed when nothing is heard.
    MusicTap& musicTap() { return _musicTap; }

    /// Tells the mixer that another thread pulls it (the device). Then a full command queue
    /// waits briefly for that thread; otherwise the caller applies the commands itself.
    void SetPulledByAudioThread(bool pulled) { _pulledByAudioThread = pulled; }

    // Puller ---------------------------------------------------------------------------------
    /// Applies posted commands, then writes `frames` interleaved stereo frames to `out`.
    void Mix(float* out, int frames);
    /// Applies posted commands, then moves every voice on by `frames` without making sound
    /// (running with no device).
    void Advance(int64_t frames);

  private:
    /// A voice as the puller keeps it.
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        VoiceParams params;
        double position = 0.0;  // clip frames
        bool playing = false;
        bool paused = false;
        bool listed = false;   // in _active
        bool touched = false;  // in _touched
        bool rampFromTarget = true;
        float gain = 0.0f;
        StereoGains pan;
        float designedCutoff = -1.0f;
        float designedQ = -1.0f;
        Biquad filters[kChannels];
        uint32_t seq = 0;
    };

    /// What the puller last published about a voice, behind a sequence lock.
    struct Published {
        std::atomic<uint32_t> version{0};
        std::atomic<uint32_t> appliedSeq{0};
        std::atomic<bool> playing{false};
        std::atomic<bool> paused{false};
        std::atomic<double> position{0.0};
    };

    /// The main thread's record of a slot: who holds it and what it posted last.
    struct Book {
        uint32_t generation = 0;
        bool inUse = false;
        uint32_t postedSeq = 0;
        float clipLength = 0.0f;
        bool loop = false;
        VoiceStatus predicted;
    };

    struct Command {
        enum class Type : uint8_t { Play, Stop, Pause, Resume, Seek, SetParams, Release };
        Type type = Type::Stop;
        uint32_t slot = 0;
        uint32_t seq = 0;
        std::shared_ptr<const AudioClip> clip;
        VoiceParams params;
        double seconds = 0.0;
    };

    /// Queues a command; state-changing ones carry a new sequence number.
    void Post(Book& book, Command command, bool changesState, const VoiceStatus& predicted);
    void ApplyCommands();
    void Apply(Command& command);
    void List(uint32_t slot);
    void Touch(uint32_t slot);
    void Render(Voice& voice, float* out, int frames, float targetGain);
    /// Mixes this mix's music voices alone, at their own volumes, into the tap; returns the chunk.
    const float* RenderMusicForTap(int frames);
    /// Moves `voice` on by `frames` output frames without making sound.
    void Skip(Voice& voice, int64_t frames);
    void End(Voice& voice);
    void PublishAndPrune();
    void Publish(uint32_t slot, Voice& voice);
    /// False when the puller was publishing the slot meanwhile.
    bool TryReadPublished(uint32_t slot, VoiceStatus& status, uint32_t& appliedSeq) const;
    Book* Find(VoiceId id);
    const Book* Find(VoiceId id) const;
    float TargetGain(const Voice& voice) const;

    std::vector<Voice> _voices;          // puller
    std::vector<uint32_t> _active;       // puller: slots that sound
    std::vector<uint32_t> _touched;      // puller: slots to publish
    std::vector<uint32_t> _tappedMusic;  // puller: this mix's music voices, in _active's order
    std::vector<float> _scratch;         // puller: one voice's chunk, planar
    std::vector<float> _musicChunk;      // puller: the music bus's chunk while tapped
    float _musicBusGain = 0.0f;          // puller: the music bus gain of the last tapped chunk
    std::unique_ptr<Published[]> _published;
    std::vector<Book> _books;          // main
    std::vector<uint32_t> _freeSlots;  // main
    SpscQueue<Command> _commands;
    MusicTap _musicTap;
    Limiter _limiter{kCeilingDb, 0.08f, kSampleRate};  // puller
    std::atomic<float> _busVolumes[2];
    std::atomic<float> _masterVolume{1.0f};
    bool _pulledByAudioThread = false;
    bool _warnedFull = false;
    bool _warnedQueue = false;
};

}  // namespace sky
