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
// Room after the last step of a sequence that does not loop.
constexpr float kOneShotTailSeconds = 4.0f;
constexpr float kSilence = 1e-4f;

/// The rendered notes of one instrument, by length, pitch and take.
class NoteCache {
public:
    NoteCache(const Instrument& instrument, uint32_t seed) : _instrument(instrument), _seed(seed) {}

    const std::vector<float>& Get(int steps, float gate, float hz, int take) {
        const auto key = std::make_tuple(steps, static_cast<int>(std::lround(hz * 100.0f)), take);
        auto it = _notes.find(key);
        if (it == _notes.end()) {
            const float ratio = hz / _instrument.root;
            it = _notes
                     .emplace(key, Synthesizer::RenderNote(_instrument.sound, gate, ratio,
                                                            _seed + static_cast<uint32_t>(take)))
                     .first;
        }
        return it->second;
    }

private:
    const Instrument& _instrument;
    uint32_t _seed;
    std::map<std::tuple<int, int, int>, std::vector<float>> _notes;
};

int EntrySteps(const SequenceRecipe& recipe, const std::vector<int>& entry) {
    int steps = 0;
    for (int p : entry) steps = std::max(steps, recipe.patterns[static_cast<size_t>(p)].steps);
    return steps;
}

void AddInto(std::vector<float>& track, const std::vector<float>& note, size_t at, float gain,
             size_t loopFrames) {
    if (loopFrames > 0) {
        for (size_t j = 0; j < note.size(); ++j) track[(at + j) % loopFrames] += gain * note[j];
        return;
    }
    const size_t n = at < track.size() ? std::min(note.size(), track.size() - at) : 0;
    for (size_t j = 0; j < n; ++j) track[at + j] += gain * note[j];
}

std::vector<float> RenderTrack(const SequenceRecipe& recipe, size_t instrumentIndex,
                               double stepSeconds, size_t frames, size_t loopFrames) {
    const Instrument& instrument = recipe.instruments[instrumentIndex];
    NoteCache cache(instrument, recipe.seed + static_cast<uint32_t>(instrumentIndex) * 101u);
    std::vector<float> track(frames, 0.0f);
    int entryStart = 0;
    int hits = 0;
    for (const std::vector<int>& entry : recipe.arrangement) {
        for (int p : entry) {
            const Pattern& pattern = recipe.patterns[static_cast<size_t>(p)];
            for (const Note& note : pattern.lines[instrumentIndex]) {
                const int step = entryStart + note.step;
                const double swing = (step % 2 == 1) ? recipe.swing * stepSeconds : 0.0;
                const size_t at = static_cast<size_t>((step * stepSeconds + swing) * kRenderRate);
                const float gate = static_cast<float>(note.steps * stepSeconds);
                const int take = hits++ % kTakes;
                const float gain = note.velocity * instrument.volume;
                if (note.frequencies.empty()) {
                    AddInto(track, cache.Get(note.steps, gate, instrument.root, take), at, gain,
                            loopFrames);
                }
                for (float hz : note.frequencies) {
                    AddInto(track, cache.Get(note.steps, gate, hz, take), at, gain, loopFrames);
                }
            }
        }
        entryStart += EntrySteps(recipe, entry);
    }
    ApplyEffects(instrument.effects, track, 0, loopFrames > 0);
    return track;
}

}  // namespace

std::vector<float> RenderSequence(const SequenceRecipe& recipe) {
    const double stepSeconds = 60.0 / recipe.tempo / recipe.stepsPerBeat;
    int totalSteps = 0;
    for (const auto& entry : recipe.arrangement) totalSteps += EntrySteps(recipe, entry);
    const double seconds = std::min<double>(totalSteps * stepSeconds, kMaxSoundSeconds);
    const size_t loopFrames = recipe.loop ? static_cast<size_t>(seconds * kRenderRate) : 0;
    const size_t frames = recipe.loop ? loopFrames
                                      : static_cast<size_t>((seconds + kOneShotTailSeconds +
                                                             Synthesizer::TailSeconds(recipe.effects)) *
                                                            kRenderRate);
    if (frames == 0) return {};

    std::vector<float> left(frames, 0.0f);
    std::vector<float> right(frames, 0.0f);
    for (size_t i = 0; i < recipe.instruments.size(); ++i) {
        const std::vector<float> track = RenderTrack(recipe, i, stepSeconds, frames, loopFrames);
        // Constant-power pan.
        const float angle = (recipe.instruments[i].pan + 1.0f) * 0.25f * std::numbers::pi_v<float>;
        const float l = std::cos(angle) * std::numbers::sqrt2_v<float>;
        const float r = std::sin(angle) * std::numbers::sqrt2_v<float>;
        for (size_t f = 0; f < frames; ++f) {
            left[f] += l * track[f];
            right[f] += r * track[f];
        }
    }
    ApplyEffects(recipe.effects, left, 0, recipe.loop);
    ApplyEffects(recipe.effects, right, 1, recipe.loop);

    size_t used = frames;
    if (!recipe.loop) {
        while (used > 0 && std::fabs(left[used - 1]) < kSilence && std::fabs(right[used - 1]) < kSilence) {
            --used;
        }
    }
    std::vector<float> stereo(used * 2);
    for (size_t f = 0; f < used; ++f) {
        stereo[2 * f] = left[f];
        stereo[2 * f + 1] = right[f];
    }
    return stereo;
}

}  // namespace sky::synth
