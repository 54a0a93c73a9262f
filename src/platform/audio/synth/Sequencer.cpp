/*
 * Flattens the arrangement into timed notes for one instrument, renders them to a mono track and
 * mixes the tracks into stereo. EventsOf supplies the timing both to SequenceFrames, which sizes
 * the buffer before anything is rendered, and to RenderTrack, which fills it, so a timing change
 * made there keeps the two in step. NoteCache sits between RenderTrack and the synthesiser so that
 * a repeated note is rendered once. The recipe is read in place through references and pointers,
 * and must stay unchanged while a render runs.
 */
#include "platform/audio/synth/Sequencer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

#include "platform/audio/synth/Effects.h"
#include "platform/audio/synth/Synthesizer.h"

namespace sky::synth {

namespace {

// Noisy sounds get a few takes, so repeated hits are not identical copies.
constexpr int kTakes = 3;

/// The rendered notes of one instrument, by length, pitch and take.
class NoteCache {
  public:
    NoteCache(const Instrument& instrument, uint32_t seed) : _instrument(instrument), _seed(seed) {}

    // Renders on the first request and reuses the result afterwards. `gate` is not part of the key
    // because the caller derives it from `steps` at a fixed tempo; a gate that varied for equal
    // steps would get the wrong cached note.
    const std::vector<float>& Get(int steps, float gate, float hz, int take) {
        // Pitch is keyed in hundredths of a hertz, so 440.0 becomes 44000 and tiny float
        // differences still find the same entry.
        const auto key = std::make_tuple(steps, static_cast<int>(std::lround(hz * 100.0f)), take);
        auto it = _notes.find(key);
        if (it == _notes.end()) {
            const float ratio = hz / _instrument.root;
            it = _notes
                     .emplace(key, Synthesizer::RenderNote(_instrument.sound, gate, ratio,
                                                           _seed + static_cast<uint32_t>(take)))
                     .first;
        }
        // Map nodes do not move, so this reference stays valid when later notes are added.
        return it->second;
    }

  private:
    const Instrument& _instrument;
    uint32_t _seed;
    std::map<std::tuple<int, int, int>, std::vector<float>> _notes;
};

// The patterns of an entry play together, so the longest sets its length: patterns of 16 and 12
// steps give 16. An empty entry takes no time.
int EntrySteps(const SequenceRecipe& recipe, const std::vector<int>& entry) {
    int steps = 0;
    for (int p : entry) steps = std::max(steps, recipe.patterns[static_cast<size_t>(p)].steps);
    return steps;
}

/// One note as it sounds: where it starts and how it is held.
struct NoteEvent {
    // In frames from the start of the piece, swing included.
    size_t at = 0;
    const Note* note = nullptr;
    // In seconds, unlike the note's own length in steps.
    float gate = 0.0f;
    int take = 0;
};

// At tempo 120 with 4 steps per beat this is 60 / 120 / 4 = 0.125 s.
double StepSeconds(const SequenceRecipe& recipe) {
    return 60.0 / recipe.tempo / recipe.stepsPerBeat;
}

std::vector<NoteEvent> EventsOf(const SequenceRecipe& recipe, size_t instrument) {
    const double stepSeconds = StepSeconds(recipe);
    std::vector<NoteEvent> events;
    int entryStart = 0;
    for (const std::vector<int>& entry : recipe.arrangement) {
        for (int p : entry) {
            for (const Note& note : recipe.patterns[static_cast<size_t>(p)].lines[instrument]) {
                const int step = entryStart + note.step;
                // Odd steps are played late by a fraction of a step. With 0.125 s steps and swing
                // 0.2, step 3 moves from 0.375 s to 0.4 s. Parity counts from the start of the
                // arrangement, so a pattern that begins on an odd step swings its other half.
                const double swing = (step % 2 == 1) ? recipe.swing * stepSeconds : 0.0;
                NoteEvent e;
                e.at = static_cast<size_t>((step * stepSeconds + swing) * kRenderRate);
                e.note = &note;
                e.gate = static_cast<float>(note.steps * stepSeconds);
                // Takes rotate in event order, 0, 1, 2, 0, so neighbouring events differ in seed.
                e.take = static_cast<int>(events.size() % kTakes);
                events.push_back(e);
            }
        }
        entryStart += EntrySteps(recipe, entry);
    }
    return events;
}

size_t LoopFrames(const SequenceRecipe& recipe) {
    int steps = 0;
    for (const auto& entry : recipe.arrangement) steps += EntrySteps(recipe, entry);
    return static_cast<size_t>(std::min<double>(steps * StepSeconds(recipe), kMaxSoundSeconds) *
                               kRenderRate);
}

void AddInto(std::vector<float>& track, const std::vector<float>& note, size_t at, float gain,
             bool wrap) {
    // A tail longer than the track goes round more than once. The modulo needs a track that is not
    // empty, which RenderSequence ensures by returning early on zero frames.
    if (wrap) {
        for (size_t j = 0; j < note.size(); ++j) track[(at + j) % track.size()] += gain * note[j];
        return;
    }
    // Testing `at` first keeps the unsigned subtraction from wrapping when a note starts past the
    // end.
    const size_t n = at < track.size() ? std::min(note.size(), track.size() - at) : 0;
    for (size_t j = 0; j < n; ++j) track[at + j] += gain * note[j];
}

std::vector<float> RenderTrack(const SequenceRecipe& recipe, size_t index, size_t frames) {
    const Instrument& instrument = recipe.instruments[index];
    NoteCache cache(instrument, recipe.seed + static_cast<uint32_t>(index) * 101u);
    std::vector<float> track(frames, 0.0f);
    for (const NoteEvent& e : EventsOf(recipe, index)) {
        const float gain = e.note->velocity * instrument.volume;
        // A note without pitches plays at the instrument's root, which makes the cache's ratio 1.
        if (e.note->frequencies.empty()) {
            AddInto(track, cache.Get(e.note->steps, e.gate, instrument.root, e.take), e.at, gain,
                    recipe.loop);
        }
        for (float hz : e.note->frequencies) {
            AddInto(track, cache.Get(e.note->steps, e.gate, hz, e.take), e.at, gain, recipe.loop);
        }
    }
    ApplyEffects(instrument.effects, track, 0, recipe.loop);
    return track;
}

}  // namespace

size_t SequenceFrames(const SequenceRecipe& recipe) {
    if (recipe.loop) return LoopFrames(recipe);
    size_t end = LoopFrames(recipe);
    for (size_t i = 0; i < recipe.instruments.size(); ++i) {
        const Instrument& instrument = recipe.instruments[i];
        const size_t ringing =
            static_cast<size_t>(Synthesizer::TailSeconds(instrument.effects) * kRenderRate);
        for (const NoteEvent& e : EventsOf(recipe, i)) {
            // The instrument's effects run on the whole track, so their tail is added after the
            // last note's own length.
            end = std::max(end, e.at + Synthesizer::NoteFrames(instrument.sound, e.gate) + ringing);
        }
    }
    end += static_cast<size_t>(Synthesizer::TailSeconds(recipe.effects) * kRenderRate);
    return std::min(end, static_cast<size_t>(kMaxSoundSeconds * kRenderRate));
}

std::vector<float> RenderSequence(const SequenceRecipe& recipe) {
    const size_t frames = SequenceFrames(recipe);
    if (frames == 0) return {};
    std::vector<float> left(frames, 0.0f);
    std::vector<float> right(frames, 0.0f);
    for (size_t i = 0; i < recipe.instruments.size(); ++i) {
        const std::vector<float> track = RenderTrack(recipe, i, frames);
        // Constant-power pan, unity in the middle.
        const float angle = (recipe.instruments[i].pan + 1.0f) * 0.25f * std::numbers::pi_v<float>;
        // Pan 0 gives an angle of pi/4 and 0.707 * 1.414 = 1 on both sides; pan -1 gives 1.414
        // left and 0 right.
        const float l = std::cos(angle) * std::numbers::sqrt2_v<float>;
        const float r = std::sin(angle) * std::numbers::sqrt2_v<float>;
        for (size_t f = 0; f < frames; ++f) {
            left[f] += l * track[f];
            right[f] += r * track[f];
        }
    }
    ApplyEffects(recipe.effects, left, 0, recipe.loop);
    ApplyEffects(recipe.effects, right, 1, recipe.loop);
    std::vector<float> stereo(frames * 2);
    for (size_t f = 0; f < frames; ++f) {
        stereo[2 * f] = left[f];
        stereo[2 * f + 1] = right[f];
    }
    return stereo;
}

}  // namespace sky::synth
