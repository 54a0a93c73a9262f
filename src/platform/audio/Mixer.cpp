/*
 * Mixes a fixed pool of voices into interleaved stereo, split between the main thread, which owns
 * the books, and the puller, which owns the voices. Play, Stop and the like check the id against
 * its Book, predict the outcome and post a Command. Mix or Advance then applies the queue, renders
 * or skips the active voices and publishes their status. Status uses the published state once its
 * sequence number matches the last one posted and the prediction until then, so callers see their
 * own calls at once. Bus and master volumes bypass the queue as atomics.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include "platform/core/Log.h"

namespace sky {

namespace {

// Voices are rendered in chunks this long; volume ramps and filter changes land per chunk.
constexpr int kChunk = 256;
constexpr float kMaxPitch = 8.0f;

// A non-finite gain becomes silence, since NaN would spread into every sample it multiplies.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

// Runs on the main thread before a command is posted, so the puller can rely on these ranges.
// Pitch in particular is never negative, which means positions only move forward.
VoiceParams Sanitized(VoiceParams p) {
    p.volume = Clamp01(p.volume);
    p.pitch = std::isfinite(p.pitch) ? std::clamp(p.pitch, 0.0f, kMaxPitch) : 1.0f;
    p.cutoffHz = std::isfinite(p.cutoffHz) ? std::clamp(p.cutoffHz, 10.0f, 22000.0f) : 22000.0f;
    p.resonanceQ = std::isfinite(p.resonanceQ) ? std::clamp(p.resonanceQ, 0.1f, 10.0f) : 1.0f;
    p.pan = std::isfinite(p.pan) ? std::clamp(p.pan, -1.0f, 1.0f) : 0.0f;
    return p;
}

/// Catmull-Rom interpolation between x0 and x1.
inline float Hermite(float xm1, float x0, float x1, float x2, float t) {
    // At t = 0 the cubic gives x0 and at t = 1 it gives x1, so neighbouring segments join without
    // a step. Halfway through 0, 0, 1, 1 it gives 0.5.
    const float c1 = 0.5f * (x1 - xm1);
    const float c2 = xm1 - 2.5f * x0 + 2.0f * x1 - 0.5f * x2;
    const float c3 = 0.5f * (x2 - xm1) + 1.5f * (x0 - x1);
    return ((c3 * t + c2) * t + c1) * t + x0;
}

/// A sample at any index: wrapped when looping; otherwise the first sample before the start
/// and silence after the end, so a one-shot fades into its tail instead of clicking.
template <int C>
inline float SampleAt(const float* s, int64_t frames, int64_t index, int channel, bool loop) {
    if (index >= 0 && index < frames) return s[index * C + channel];
    if (loop) {
        // The remainder keeps the sign of the index: in a 100-frame loop, -1 stays -1 and becomes
        // 99 after the addition. A full modulo is needed because a very short loop can be overrun
        // by more than its length.
        index %= frames;
        if (index < 0) index += frames;
        return s[index * C + channel];
    }
    return index < 0 ? s[channel] : 0.0f;
}

template <int C>
inline float Interpolate(const float* s, int64_t frames, int64_t idx, float t, int channel,
                         bool loop) {
    // The curve reads idx - 1 to idx + 2. When all four lie inside the clip they are read
    // directly; in a 4-frame clip that holds only for idx 1.
    if (idx >= 1 && idx + 2 < frames) {
        const float* p = s + (idx - 1) * C + channel;
        return Hermite(p[0], p[C], p[2 * C], p[3 * C], t);
    }
    return Hermite(SampleAt<C>(s, frames, idx - 1, channel, loop),
                   SampleAt<C>(s, frames, idx, channel, loop),
                   SampleAt<C>(s, frames, idx + 1, channel, loop),
                   SampleAt<C>(s, frames, idx + 2, channel, loop), t);
}

/// Resamples up to `n` frames into planar `left`/`right` (right unused for mono). Returns the
/// frames made; sets `ended` when a one-shot reached its end within them.
template <int C>
int Resample(const AudioClip& clip, double& position, double step, bool loop, int n, float* left,
             float* right, bool& ended) {
    const float* s = clip.samples();
    const int64_t frames = clip.frames();
    const double end = static_cast<double>(frames);
    double pos = position;
    int i = 0;
    while (i < n) {
        // Away from the edges every tap is inside the clip: a tight loop with no checks.
        if (pos >= 1.0 && step > 0.0) {
            // Leaves three frames of margin for the later taps. With end 100, pos 10 and step 2,
            // room is 43.5, so 43 frames run and the last, at 94, reads 93 to 96. The minimum is
            // taken before the cast because a tiny step makes room too large for an int. The tests
            // above keep idx - 1 valid and prevent a division by zero at pitch 0.
            const double room = (end - 3.0 - pos) / step;
            const int fast = room > 0.0 ? static_cast<int>(std::min<double>(room, n - i)) : 0;
            for (const int stop = i + fast; i < stop; ++i) {
                const int64_t idx = static_cast<int64_t>(pos);
                const float t = static_cast<float>(pos - static_cast<double>(idx));
                const float* p = s + (idx - 1) * C;
                left[i] = Hermite(p[0], p[C], p[2 * C], p[3 * C], t);
                if constexpr (C == 2)
                    right[i] = Hermite(p[1], p[C + 1], p[2 * C + 1], p[3 * C + 1], t);
                pos += step;
            }
            // The fast loop filled the block; going on would write past its end.
            if (i == n) break;
        }
        // Near an edge one frame is made with checked taps, then the loop tries the fast path
        // again.
        const int64_t idx = static_cast<int64_t>(pos);
        const float t = static_cast<float>(pos - static_cast<double>(idx));
        left[i] = Interpolate<C>(s, frames, idx, t, 0, loop);
        if constexpr (C == 2) right[i] = Interpolate<C>(s, frames, idx, t, 1, loop);
        ++i;
        pos += step;
        if (pos >= end) {
            if (!loop) {
                // The stored position is not updated on this path; Render calls End, which puts it
                // back to 0.
                ended = true;
                return i;
            }
            // One step can cross a short loop several times: in a 3-frame loop, 2 plus a step of 8
            // is 10, which lands on 1.
            pos = std::fmod(pos, end);
        }
    }
    position = pos;
    return n;
}

/// Works on a local copy so the filter memory stays in registers.
void FilterInPlace(Biquad& filter, float* samples, int n) {
    Biquad local = filter;
    for (int i = 0; i < n; ++i) samples[i] = local.Process(samples[i]);
    filter = local;
}

// Works in whatever unit both arguments share: Play and Seek pass seconds, Apply passes frames. A
// position of 7 in a length of 3 becomes 1 when looping and 3 when not. A zero length skips fmod,
// which would return NaN.
double WrapOrClamp(double frames, double length, bool loop) {
    if (!(frames >= 0.0)) return 0.0;  // also NaN
    if (loop && length > 0.0) return std::fmod(frames, length);
    return std::min(frames, length);
}

}  // namespace

Mixer::Mixer(int maxVoices, size_t commandCapacity)
    : _voices(static_cast<size_t>(std::max(1, maxVoices))),
      _scratch(static_cast<size_t>(kChunk * kChannels)),
      _musicChunk(static_cast<size_t>(kChunk * kChannels)),
      _published(std::make_unique<Published[]>(_voices.size())),
      _books(_voices.size()),
      _commands(commandCapacity) {
    // Reserved for all voices so the puller can append without allocating on the audio thread. The
    // listed and touched flags keep a slot from appearing twice, so these lists cannot outgrow the
    // voice count.
    _active.reserve(_voices.size());
    _touched.reserve(_voices.size());
    _tappedMusic.reserve(_voices.size());
    _freeSlots.reserve(_voices.size());
    // Filled backwards because slots are taken from the back, so slot 0 is handed out first.
    for (size_t i = _voices.size(); i-- > 0;) _freeSlots.push_back(static_cast<uint32_t>(i));
    for (auto& v : _busVolumes) v.store(1.0f);
}

Mixer::~Mixer() = default;

// Main thread --------------------------------------------------------------------------------

Mixer::Book* Mixer::Find(VoiceId id) {
    if (!id.valid() || id.slot >= _books.size()) return nullptr;
    Book& book = _books[id.slot];
    // The generation tells owners of a reused slot apart: if slot 3 was handed out as generation 5
    // and later as 6, an old id with 5 finds nothing.
    return book.inUse && book.generation == id.generation ? &book : nullptr;
}

const Mixer::Book* Mixer::Find(VoiceId id) const { return const_cast<Mixer*>(this)->Find(id); }

Mixer::VoiceId Mixer::CreateVoice() {
    if (_freeSlots.empty()) {
        if (!_warnedFull) {
            Log::Warning("AUDIO: all " + std::to_string(_voices.size()) +
                         " voices are in use; further sounds stay silent");
            _warnedFull = true;
        }
        return {};
    }
    const uint32_t slot = _freeSlots.back();
    _freeSlots.pop_back();
    Book& book = _books[slot];
    // The sequence number and prediction stay from the previous owner, whose release predicted a
    // default status. Until that release is applied, the new owner reads this prediction rather
    // than the old sound's published state.
    book.inUse = true;
    ++book.generation;
    book.clipLength = 0.0f;
    book.loop = false;
    return {slot, book.generation};
}

void Mixer::ReleaseVoice(VoiceId& id) {
    Book* book = Find(id);
    if (book == nullptr) {
        id = {};
        return;
    }
    Command c;
    c.type = Command::Type::Release;
    c.slot = id.slot;
    // Posted before the slot is freed. The queue keeps its order, so a new owner's Play in this
    // slot is applied after the release and is not cut off by it.
    Post(*book, std::move(c), true, VoiceStatus{});
    book->inUse = false;
    _freeSlots.push_back(id.slot);
    id = {};
}

void Mixer::Play(VoiceId id, std::shared_ptr<const AudioClip> clip, const VoiceParams& params,
                 double startSeconds) {
    Book* book = Find(id);
    assert(book != nullptr && "Play on a voice that is not held");
    if (book == nullptr) return;
    const VoiceParams clean = Sanitized(params);
    book->clipLength = clip ? clip->length() : 0.0f;
    book->loop = clean.loop;
    // A start of 5 s in a 3 s clip becomes 2 when looping. A one-shot is clamped to 3, which fails
    // the test below, so it does not play.
    const double start = WrapOrClamp(startSeconds, book->clipLength, clean.loop);
    VoiceStatus predicted;
    // Follows the same rule as Apply; if the two differed, the reported status would flip when the
    // command is applied. It is worked out before the clip is moved into the command.
    predicted.playing = clip != nullptr && clip->frames() > 0 && start < book->clipLength;
    predicted.position = predicted.playing ? start : 0.0;
    Command c;
    c.type = Command::Type::Play;
    c.slot = id.slot;
    c.clip = std::move(clip);
    c.params = clean;
    c.seconds = start;
    Post(*book, std::move(c), true, predicted);
}

void Mixer::Stop(VoiceId id) {
    Book* book = Find(id);
    if (book == nullptr) return;
    Command c;
    c.type = Command::Type::Stop;
    c.slot = id.slot;
    Post(*book, std::move(c), true, VoiceStatus{});
}

void Mixer::Pause(VoiceId id) {
    Book* book = Find(id);
    if (book == nullptr) return;
    VoiceStatus s = Status(id);
    if (!s.playing || s.paused) return;
    // The prediction keeps the last known position, and the exact one replaces it when the pause
    // has been applied and published.
    s.paused = true;
    Command c;
    c.type = Command::Type::Pause;
    c.slot = id.slot;
    Post(*book, std::move(c), true, s);
}

void Mixer::Resume(VoiceId id) {
    Book* book = Find(id);
    if (book == nullptr) return;
    VoiceStatus s = Status(id);
    // Testing paused is enough, because the puller pauses only playing voices and End clears both
    // flags.
    if (!s.paused) return;
    s.paused = false;
    Command c;
    c.type = Command::Type::Resume;
    c.slot = id.slot;
    Post(*book, std::move(c), true, s);
}

void Mixer::Seek(VoiceId id, double seconds) {
    Book* book = Find(id);
    if (book == nullptr) return;
    VoiceStatus s = Status(id);
    if (!s.playing) return;
    // The book's own copy of length and loop lets the main thread wrap the position without
    // reading the puller's voice.
    s.position = WrapOrClamp(seconds, book->clipLength, book->loop);
    Command c;
    c.type = Command::Type::Seek;
    c.slot = id.slot;
    c.seconds = s.position;
    Post(*book, std::move(c), true, s);
}

void Mixer::SetParams(VoiceId id, const VoiceParams& params) {
    Book* book = Find(id);
    if (book == nullptr) return;
    Command c;
    c.type = Command::Type::SetParams;
    c.slot = id.slot;
    c.params = Sanitized(params);
    // Kept up to date so that a later Seek wraps or clamps by the new setting.
    book->loop = c.params.loop;
    // Posted as no change of state, so Status keeps following the published position instead of
    // holding the prediction until the next mix.
    Post(*book, std::move(c), false, book->predicted);
}

Mixer::VoiceStatus Mixer::Status(VoiceId id) const {
    const Book* book = Find(id);
    if (book == nullptr) return {};
    uint32_t applied = 0;
    VoiceStatus published;
    while (!TryReadPublished(id.slot, published, applied)) std::this_thread::yield();
    // While the numbers differ, the published status still describes the time before the latest
    // call.
    return applied == book->postedSeq ? published : book->predicted;
}

bool Mixer::TryReadPublished(uint32_t slot, VoiceStatus& status, uint32_t& appliedSeq) const {
    const Published& p = _published[slot];
    // An odd version means a write is under way, and a version that changed during the read means
    // the fields may be mixed from two writes. Either way the outputs are unusable and the caller
    // must retry. The acquire fence keeps the field reads ahead of the second version check.
    const uint32_t before = p.version.load(std::memory_order_acquire);
    if ((before & 1u) != 0) return false;
    appliedSeq = p.appliedSeq.load(std::memory_order_relaxed);
    status.playing = p.playing.load(std::memory_order_relaxed);
    status.paused = p.paused.load(std::memory_order_relaxed);
    status.position = p.position.load(std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_acquire);
    return p.version.load(std::memory_order_relaxed) == before;
}

void Mixer::Post(Book& book, Command command, bool changesState, const VoiceStatus& predicted) {
    if (changesState) {
        ++book.postedSeq;
        book.predicted = predicted;
    }
    // A parameter change carries the current number without advancing it, so applying it does not
    // make the voice look behind its book.
    command.seq = book.postedSeq;
    // The retries below send the same command again, so they depend on a failed TryPush leaving it
    // intact.
    if (_commands.TryPush(std::move(command))) return;
    if (!_pulledByAudioThread) {
        // We are the puller too: make room by applying what is queued.
        ApplyCommands();
        const bool pushed = _commands.TryPush(std::move(command));
        assert(pushed);
        (void)pushed;
        return;
    }
    // The device drains the queue every few milliseconds; wait a little, never for long.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
    while (std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::yield();
        if (_commands.TryPush(std::move(command))) return;
    }
    if (!_warnedQueue) {
        Log::Warning("AUDIO: the audio thread is not taking commands; a sound change was lost");
        _warnedQueue = true;
    }
}

void Mixer::SetBusVolume(VoiceParams::Bus bus, float volume) {
    // Relaxed order is enough because each volume stands alone and no other data is published with
    // it. A voice already sounding ramps to the new value over its next chunk.
    _busVolumes[static_cast<int>(bus)].store(Clamp01(volume), std::memory_order_relaxed);
}

float Mixer::busVolume(VoiceParams::Bus bus) const {
    return _busVolumes[static_cast<int>(bus)].load(std::memory_order_relaxed);
}

void Mixer::SetMasterVolume(float volume) {
    _masterVolume.store(Clamp01(volume), std::memory_order_relaxed);
}

float Mixer::masterVolume() const { return _masterVolume.load(std::memory_order_relaxed); }

// Puller -------------------------------------------------------------------------------------

void Mixer::ApplyCommands() {
    Command command;
    while (_commands.TryPop(command)) {
        Apply(command);
        command = Command{};
    }
}

void Mixer::List(uint32_t slot) {
    Voice& v = _voices[slot];
    // One entry per slot: a voice restarted while active would otherwise be rendered, and moved
    // forward, twice per chunk.
    if (v.listed) return;
    v.listed = true;
    _active.push_back(slot);
}

void Mixer::Touch(uint32_t slot) {
    Voice& v = _voices[slot];
    // Gathers slots changed by a command even when they are not active, such as one stopped while
    // paused, so their new sequence number is published.
    if (v.touched) return;
    v.touched = true;
    _touched.push_back(slot);
}

void Mixer::End(Voice& v) {
    // Leaves the slot in _active, since Render can call this while Mix is walking that list;
    // PublishAndPrune removes it afterwards.
    v.playing = false;
    v.paused = false;
    v.position = 0.0;
}

void Mixer::Apply(Command& c) {
    assert(c.slot < _voices.size());
    if (c.slot >= _voices.size()) return;
    Voice& v = _voices[c.slot];
    switch (c.type) {
        case Command::Type::Play: {
            v.clip = std::move(c.clip);
            v.params = c.params;
            const double frames = v.clip ? static_cast<double>(v.clip->frames()) : 0.0;
            // Seconds become frames of the clip's own rate: 2 s at 44100 Hz is frame 88200.
            v.position = v.clip ? c.seconds * v.clip->sampleRate() : 0.0;
            v.playing = frames > 0.0 && v.position < frames;
            if (!v.playing) v.position = 0.0;
            v.paused = false;
            // Begins at the target gain, so the attack is not faded in from the voice's previous
            // sound.
            v.rampFromTarget = true;
            // The filter memory still holds the tail of the last sound, which would leak into this
            // one.
            for (Biquad& f : v.filters) f.Reset();
            if (v.playing) List(c.slot);
            break;
        }
        case Command::Type::Stop:
            End(v);
            break;
        case Command::Type::Pause:
            if (v.playing) v.paused = true;
            break;
        case Command::Type::Resume:
            if (v.playing && v.paused) {
                v.paused = false;
                v.rampFromTarget = true;
                // A mix during the pause removes the voice from _active, so it is listed again. If
                // both commands arrive in one batch it is still listed and this does nothing.
                List(c.slot);
            }
            break;
        case Command::Type::Seek:
            if (v.clip) {
                v.position = WrapOrClamp(c.seconds * v.clip->sampleRate(),
                                         static_cast<double>(v.clip->frames()), v.params.loop);
            }
            break;
        case Command::Type::SetParams:
            v.params = c.params;
            break;
        case Command::Type::Release:
            End(v);
            // Stop keeps the clip; only releasing the voice or playing another gives up this
            // reference.
            v.clip.reset();
            break;
    }
    // Once published, this number tells Status that the prediction is out of date.
    v.seq = c.seq;
    Touch(c.slot);
}

float Mixer::TargetGain(const Voice& v) const {
    return v.params.volume *
           _busVolumes[static_cast<int>(v.params.bus)].load(std::memory_order_relaxed) *
           _masterVolume.load(std::memory_order_relaxed);
}

void Mixer::Render(Voice& v, float* out, int frames, float targetGain) {
    // Needs a playing voice, whose clip is therefore set, and at most kChunk frames, the room each
    // scratch channel has. The result is added to the output, so the caller clears it first.
    const AudioClip& clip = *v.clip;
    // Source frames per output frame: a clip at half the mixer's rate played at pitch 2 gives a
    // step of 1.
    const double step = static_cast<double>(v.params.pitch) * clip.sampleRate() / kSampleRate;
    float* left = _scratch.data();
    float* right = left + kChunk;
    bool ended = false;
    const int made =
        clip.channels() == 2
            ? Resample<2>(clip, v.position, step, v.params.loop, frames, left, right, ended)
            : Resample<1>(clip, v.position, step, v.params.loop, frames, left, right, ended);
    // The frames made before the end are still filtered and mixed below.
    if (ended) End(v);

    if (v.params.lowPass) {
        // Designing takes a sine and a cosine, so it is repeated only when the cutoff or q differs
        // from the last design.
        if (v.params.cutoffHz != v.designedCutoff || v.params.resonanceQ != v.designedQ) {
            const Biquad::Coefficients c = Biquad::Design(Biquad::Kind::LowPass, v.params.cutoffHz,
                                                          v.params.resonanceQ, kSampleRate);
            for (Biquad& f : v.filters) f.c = c;
            v.designedCutoff = v.params.cutoffHz;
            v.designedQ = v.params.resonanceQ;
        }
        FilterInPlace(v.filters[0], left, made);
        if (clip.channels() == 2) FilterInPlace(v.filters[1], right, made);
    }

    // Gain and pan ramp over the chunk, so changes never click.
    const StereoGains targetPan = PanGains(v.params.pan);
    if (v.rampFromTarget) {
        v.gain = targetGain;
        v.pan = targetPan;
    }
    const float startLeft = v.gain * v.pan.left;
    const float startRight = v.gain * v.pan.right;
    v.rampFromTarget = false;
    v.gain = targetGain;
    v.pan = targetPan;
    // Divided by the whole chunk rather than the frames made, so a sound ending early keeps the
    // same slope. From 0.5 to 1 over 256 frames each step is about 0.002, and adding it before use
    // makes the last frame land on the target.
    const float stepLeft = (targetGain * targetPan.left - startLeft) / static_cast<float>(frames);
    const float stepRight =
        (targetGain * targetPan.right - startRight) / static_cast<float>(frames);
    // Mono fills only the left buffer, which then feeds both sides with their own gains.
    const float* r = clip.channels() == 2 ? right : left;
    float gl = startLeft;
    float gr = startRight;
    for (int i = 0; i < made; ++i) {
        gl += stepLeft;
        gr += stepRight;
        out[2 * i] += gl * left[i];
        out[2 * i + 1] += gr * r[i];
    }
}

void Mixer::Skip(Voice& v, int64_t frames) {
    const AudioClip& clip = *v.clip;
    // The same step as in Render, so a silent run keeps the pace of a heard one.
    const double step = static_cast<double>(v.params.pitch) * clip.sampleRate() / kSampleRate;
    const double end = static_cast<double>(clip.frames());
    v.position += step * static_cast<double>(frames);
    if (v.position < end) return;
    if (v.params.loop) {
        // The jump may cover several rounds: frame 90 of a 100-frame loop plus 256 is 346, which
        // becomes 46.
        v.position = std::fmod(v.position, end);
    } else {
        End(v);
    }
}

void Mixer::PublishAndPrune() {
    size_t kept = 0;
    for (uint32_t slot : _active) {
        Voice& v = _voices[slot];
        // Published before the voice is dropped, so the status of one that has just ended or
        // paused still gets out.
        Publish(slot, v);
        if (v.playing && !v.paused) {
            // Compacts in place; the write index cannot pass the read position, so no entry is
            // lost.
            _active[kept++] = slot;
        } else {
            v.listed = false;
        }
    }
    _active.resize(kept);
    for (uint32_t slot : _touched) {
        // Voices published in the loop above have had their touched flag cleared and are skipped
        // here.
        if (Voice& v = _voices[slot]; v.touched) Publish(slot, v);
    }
    _touched.clear();
}

void Mixer::Publish(uint32_t slot, Voice& v) {
    v.touched = false;
    Published& p = _published[slot];
    const uint32_t version = p.version.load(std::memory_order_relaxed);
    // The odd version marks the write as unfinished, and the fence keeps the field stores behind
    // it. The final release store makes the version even again, so a reader that sees it also sees
    // the fields. Only the puller writes here, so a relaxed load of its own version is enough.
    p.version.store(version + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    p.appliedSeq.store(v.seq, std::memory_order_relaxed);
    p.playing.store(v.playing, std::memory_order_relaxed);
    p.paused.store(v.paused, std::memory_order_relaxed);
    p.position.store(v.clip ? v.position / v.clip->sampleRate() : 0.0, std::memory_order_relaxed);
    p.version.store(version + 2, std::memory_order_release);
}

// Uses the voices' own volumes, so turning the music down in the settings does not change what the
// tap hears. The returned buffer is overwritten by the next call.
const float* Mixer::RenderMusicForTap(int frames) {
    float* music = _musicChunk.data();
    std::memset(music, 0, sizeof(float) * static_cast<size_t>(frames) * kChannels);
    for (uint32_t slot : _tappedMusic) {
        // A one-shot may have ended in an earlier chunk of this mix.
        if (Voice& v = _voices[slot]; v.playing) Render(v, music, frames, v.params.volume);
    }
    _musicTap.Write(music, frames);
    return music;
}

void Mixer::Mix(float* out, int frames) {
    ApplyCommands();
    std::memset(out, 0, sizeof(float) * static_cast<size_t>(frames) * kChannels);
    // Read once, so a tap opened or closed during the mix cannot make some chunks treat music
    // voices differently from others.
    const bool tapped = _musicTap.isOpen();
    _tappedMusic.clear();
    for (uint32_t slot : _active) {
        const Voice& v = _voices[slot];
        if (tapped && v.params.bus == VoiceParams::Bus::Music && v.playing && !v.paused)
            _tappedMusic.push_back(slot);
    }
    for (int done = 0; done < frames; done += kChunk) {
        const int n = std::min(kChunk, frames - done);
        float* chunk = out + done * kChannels;
        for (uint32_t slot : _active) {
            Voice& v = _voices[slot];
            // These are rendered once by RenderMusicForTap; rendering them here too would move
            // them forward twice.
            if (tapped && v.params.bus == VoiceParams::Bus::Music) continue;
            // Checked for each chunk because a one-shot that ended in an earlier one stays in
            // _active until the mix is over.
            if (v.playing && !v.paused) Render(v, chunk, n, TargetGain(v));
        }
        if (!tapped) continue;
        // The tapped music is mixed at the voices' own volumes; the bus and master volumes
        // follow here, ramped over the chunk as a voice's are.
        const float* music = RenderMusicForTap(n);
        const float gain = busVolume(VoiceParams::Bus::Music) * masterVolume();
        const float step = (gain - _musicBusGain) / static_cast<float>(n);
        for (int i = 0; i < n; ++i) {
            _musicBusGain += step;
            chunk[2 * i] += _musicBusGain * music[2 * i];
            chunk[2 * i + 1] += _musicBusGain * music[2 * i + 1];
        }
        // Set exactly, so rounding from the many small steps does not build up.
        _musicBusGain = gain;
    }
    // Runs on the finished sum, since voices that are each within range can exceed it together.
    _limiter.Process(out, frames);
    PublishAndPrune();
}

// Moves playback on without output. With zero frames it still applies commands and publishes the
// results.
void Mixer::Advance(int64_t frames) {
    ApplyCommands();
    const bool tapped = _musicTap.isOpen();
    _tappedMusic.clear();
    for (uint32_t slot : _active) {
        Voice& v = _voices[slot];
        if (!v.playing || v.paused) continue;
        if (tapped && v.params.bus == VoiceParams::Bus::Music) {
            // Tapped music moves forward by being rendered below, so it must not be skipped as
            // well.
            _tappedMusic.push_back(slot);
        } else if (frames > 0) {
            Skip(v, frames);
        }
    }
    // Nothing is heard, but the music is still mixed for the tap so beats keep coming.
    for (int64_t done = 0; tapped && done < frames; done += kChunk)
        RenderMusicForTap(static_cast<int>(std::min<int64_t>(kChunk, frames - done)));
    PublishAndPrune();
}

}  // namespace sky
