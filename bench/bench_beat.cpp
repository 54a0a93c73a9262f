// The beat detector on music it was not tuned on: drum tracks made by the game's synthesizer
// from the game's kit, with patterns drawn at random around a plain rock beat (90, 118 and 140
// BPM, with and without a bass line), played through the mixer's music tap into the analyser
// one 60 fps frame at a time. A detection within 50 ms of a hit of its kind counts once.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/audio/BeatAnalyser.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/synth/SoundRecipe.h"
#include "platform/core/Pcg32.h"

namespace {

using Kind = sky::BeatEvent::Kind;

constexpr int kStepsPerBar = 16;
constexpr int kBars = 16;
// Seconds to either side of a detection. At 140 BPM steps are 107 ms apart and this window is 100
// ms wide, so it holds at most one hit of a kind.
constexpr double kTolerance = 0.05;
constexpr int kFrameRate = 60;
// Size of the arrays indexed by Kind, so it must exceed the largest Kind value. The scoring loops
// start at 1; slot 0 is not scored.
constexpr int kKinds = 4;

// A rendered track and the times in seconds of its drum hits, by kind and in ascending order. The
// clip stays null if the recipe could not be prepared.
struct Track {
    std::shared_ptr<const sky::AudioClip> clip;
    std::vector<double> hits[kKinds];
};

// The callback through which PrepareRecipe fetches the instruments' sounds: "kit/kick" becomes
// sounds/kit/kick.sound.json in the content folder.
bool ReadSound(std::string_view name, nlohmann::json& out, std::string& error) {
    const std::string path =
        std::string(SKYSTACK_CONTENT_DIR) + "/sounds/" + std::string(name) + ".sound.json";
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    // Parses without exceptions and allows comments in the file; malformed JSON gives a discarded
    // value, reported as false.
    out = nlohmann::json::parse(in, nullptr, false, true);
    return !out.is_discarded();
}

// Each call uses up one random number. Callers put it behind && and ||, so reordering their
// conditions changes which numbers are drawn and with them the rest of the track.
bool Draw(sky::Pcg32& random, double chance) { return random.NextDouble() < chance; }

/// One bar's line for an instrument: one character per step, hits where `hit` says.
template <class Rule>
std::string Line(Rule hit) {
    std::string line;
    for (int step = 0; step < kStepsPerBar; ++step) line += hit(step) ? 'x' : '.';
    return line;
}

// Draws the bars one by one and records each twice from the same flags: as a pattern for the
// synthesizer and as hit times to score against. Both must stay in step, or correct detections
// would count as misses.
Track MakeTrack(float bpm, bool bass, uint64_t seed) {
    sky::Pcg32 random(seed);
    nlohmann::json patterns = nlohmann::json::object();
    nlohmann::json arrangement = nlohmann::json::array();
    Track track;
    // Four steps to a beat, as "stepsPerBeat" in the recipe says; the two must agree. At 90 BPM a
    // step is 0.167 s and a bar 2.67 s.
    const double stepSeconds = 60.0 / bpm / 4.0;
    const char* notes[] = {"A1", "C2", "D2", "E2", "G2", "A2"};
    for (int bar = 0; bar < kBars; ++bar) {
        std::vector<bool> kick(kStepsPerBar), snare(kStepsPerBar), hat(kStepsPerBar);
        for (int s = 0; s < kStepsPerBar; ++s) {
            const bool eighth = s % 2 == 0;
            // Step 0 is certain to have a kick. Step 8 gets one with chance 1 - 0.2 * 0.85 * 0.96,
            // about 0.84, other even steps about 0.18 and odd steps 0.04.
            kick[s] = s == 0 || (s == 8 && Draw(random, 0.8)) || (eighth && Draw(random, 0.15)) ||
                      Draw(random, 0.04);
            // The backbeat on steps 4 and 12 is present about nine times in ten; other steps get a
            // stray snare one time in twenty.
            snare[s] = ((s == 4 || s == 12) && Draw(random, 0.9)) || Draw(random, 0.05);
            hat[s] = eighth ? Draw(random, 0.75) : Draw(random, 0.2);
        }
        const std::string name = "bar" + std::to_string(bar);
        nlohmann::json pattern = {{"kick", Line([&](int s) { return kick[s]; })},
                                  {"snare", Line([&](int s) { return snare[s]; })},
                                  {"hat", Line([&](int s) { return hat[s]; })}};
        // Bass notes enter no hit list: a detection that only the bass sets off counts as detected
        // but not matched, which lowers precision.
        if (bass) {
            std::string line;
            for (int s = 0; s < kStepsPerBar; ++s) {
                const bool play = s % 2 == 0 && Draw(random, 0.7);
                // Note names take two characters, so bass steps are separated by spaces, unlike
                // the drums' one character per step.
                if (s > 0) line.push_back(' ');
                line.append(play ? notes[random.NextBelow(std::size(notes))] : ".");
            }
            pattern["bass"] = line;
        }
        patterns[name] = pattern;
        arrangement.push_back(name);
        for (int s = 0; s < kStepsPerBar; ++s) {
            // Bar 1, step 4 at 90 BPM is step 20 overall, so 3.33 s. Times grow with each step,
            // which keeps the hit lists sorted for the binary search in Tally.
            const double t = (bar * kStepsPerBar + s) * stepSeconds;
            if (kick[s]) track.hits[static_cast<int>(Kind::Kick)].push_back(t);
            if (snare[s]) track.hits[static_cast<int>(Kind::Snare)].push_back(t);
            if (hat[s]) track.hits[static_cast<int>(Kind::HiHat)].push_back(t);
        }
    }
    nlohmann::json instruments = {{"kick", {{"sound", "kit/kick"}, {"volume", 1.0}}},
                                  {"snare", {{"sound", "kit/snare"}, {"volume", 0.7}}},
                                  {"hat", {{"sound", "kit/hat"}, {"volume", 0.32}}}};
    if (bass) instruments["bass"] = {{"sound", "synth/bass"}, {"root", "C2"}, {"volume", 0.55}};
    const nlohmann::json recipe = {{"tempo", bpm},
                                   {"stepsPerBeat", 4},
                                   {"loop", false},
                                   {"peak", 0.85},
                                   {"instruments", instruments},
                                   {"patterns", patterns},
                                   {"arrangement", arrangement}};
    sky::synth::PreparedRecipe prepared;
    sky::synth::Diagnostics diagnostics;
    // On failure the track goes back without a clip, and main then exits with 1.
    if (!sky::synth::PrepareRecipe(recipe, ReadSound, prepared, diagnostics)) {
        std::fprintf(stderr, "bench_beat: %s\n", diagnostics.error.c_str());
        return track;
    }
    track.clip = std::make_shared<sky::AudioClip>("track", prepared.sampleRate, prepared.channels,
                                                  prepared.render());
    return track;
}

// Counts per kind. Matched over detected is the precision, matched over truth the recall.
struct Score {
    int matched[kKinds] = {};
    int detected[kKinds] = {};
    int truth[kKinds] = {};
};

/// Pairs each detection with the nearest unpaired hit of its kind within the tolerance.
void Tally(const std::vector<double>& hits, std::vector<double> found, int kind, Score& score) {
    std::vector<bool> used(hits.size());
    for (const double t : found) {
        // The first hit no earlier than 50 ms before the detection; the search needs the hits in
        // ascending order.
        const auto near = std::lower_bound(hits.begin(), hits.end(), t - kTolerance);
        for (auto it = near; it != hits.end() && *it <= t + kTolerance; ++it) {
            const size_t i = static_cast<size_t>(it - hits.begin());
            // A hit pairs only once. Two detections of one kick give one match but two detected,
            // so double triggers cost precision.
            if (used[i]) continue;
            used[i] = true;
            ++score.matched[kind];
            break;
        }
    }
    score.detected[kind] += static_cast<int>(found.size());
    score.truth[kind] += static_cast<int>(hits.size());
}

/// Plays the track through the mixer and returns the main thread's time per frame.
double Play(const Track& track, Score& score) {
    sky::Mixer mixer;
    // Detections are compared directly with times counted from the track's start, so the tap is
    // opened before the first block is mixed.
    mixer.musicTap().Open();
    sky::VoiceParams params;
    params.bus = sky::VoiceParams::Bus::Music;
    sky::Mixer::VoiceId voice = mixer.CreateVoice();
    mixer.Play(voice, track.clip, params);
    sky::BeatAnalyser analyser(sky::MusicTap::kSampleRate);
    std::vector<sky::BeatAnalyser::Beat> beats;
    std::vector<float> block(sky::Mixer::kSampleRate / kFrameRate * sky::Mixer::kChannels);
    std::vector<float> tapped(4096);
    // One second more than the clip's length, so that detections reported late still arrive.
    const int frames = static_cast<int>(track.clip->length() * kFrameRate) + kFrameRate;
    std::chrono::duration<double> analysing{};
    for (int frame = 0; frame < frames; ++frame) {
        mixer.Mix(block.data(), sky::Mixer::kSampleRate / kFrameRate);
        const auto start = std::chrono::steady_clock::now();
        // Reads until the tap is empty, so that no samples are left waiting for the next frame,
        // however many one Mix call delivers.
        for (size_t n = mixer.musicTap().Read(tapped.data(), tapped.size()); n > 0;
             n = mixer.musicTap().Read(tapped.data(), tapped.size()))
            analyser.Feed(tapped.data(), n, beats);
        // Only reading the tap and analysing are timed; mixing stays outside.
        analysing += std::chrono::steady_clock::now() - start;
    }
    std::vector<double> found[kKinds];
    for (const auto& beat : beats) found[static_cast<int>(beat.kind)].push_back(beat.seconds);
    for (int kind = 1; kind < kKinds; ++kind) Tally(track.hits[kind], found[kind], kind, score);
    if (std::getenv("BENCH_BEAT_VERBOSE") != nullptr)
        std::fprintf(stderr, "  bpm heard %.1f\n", analyser.bpm());
    return analysing.count() * 1000.0 / frames;
}

// Gives 0 when there is nothing to divide by, such as the precision of a kind that was never
// detected.
double Ratio(int a, int b) { return b > 0 ? static_cast<double>(a) / b : 0.0; }

}  // namespace

int main() {
    Score total;
    std::vector<double> frameMs;
    // Another seed draws other patterns: a check that figures hold beyond one set of tracks.
    const char* seedText = std::getenv("BENCH_BEAT_SEED");
    // The six tracks take consecutive seeds, 1 to 6 by default. Text that is not a number reads as
    // 0.
    uint64_t seed = seedText != nullptr ? std::strtoull(seedText, nullptr, 10) : 1;
    for (const float bpm : {90.0f, 118.0f, 140.0f}) {
        for (const bool bass : {false, true}) {
            const Track track = MakeTrack(bpm, bass, seed++);
            if (!track.clip) return 1;
            Score one;
            frameMs.push_back(Play(track, one));
            for (int k = 1; k < kKinds; ++k) {
                // The counts are summed and the ratios taken at the end, so a track with more hits
                // weighs more than a sparse one.
                total.matched[k] += one.matched[k];
                total.detected[k] += one.detected[k];
                total.truth[k] += one.truth[k];
            }
            if (std::getenv("BENCH_BEAT_VERBOSE") != nullptr) {
                std::fprintf(stderr, "%3.0f bpm bass %d:", bpm, bass);
                for (int k = 1; k < kKinds; ++k)
                    std::fprintf(stderr, " [%d] p %.2f r %.2f (%d/%d/%d)", k,
                                 Ratio(one.matched[k], one.detected[k]),
                                 Ratio(one.matched[k], one.truth[k]), one.matched[k],
                                 one.detected[k], one.truth[k]);
                std::fprintf(stderr, "\n");
            }
        }
    }
    std::sort(frameMs.begin(), frameMs.end());
    const auto p = [&](Kind k) {
        return Ratio(total.matched[static_cast<int>(k)], total.detected[static_cast<int>(k)]);
    };
    const auto r = [&](Kind k) {
        return Ratio(total.matched[static_cast<int>(k)], total.truth[static_cast<int>(k)]);
    };
    // The time printed is the median of the six tracks' mean frame times, the upper of the middle
    // two.
    std::printf(
        "beat kick_precision: %.2f kick_recall: %.2f snare_precision: %.2f snare_recall: %.2f "
        "hihat_precision: %.2f hihat_recall: %.2f main_ms_per_frame: %.3f\n",
        p(Kind::Kick), r(Kind::Kick), p(Kind::Snare), r(Kind::Snare), p(Kind::HiHat),
        r(Kind::HiHat), frameMs[frameMs.size() / 2]);
    return 0;
}
