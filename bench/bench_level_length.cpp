// Cost as the level grows: the play frame of bench_play_frame (logic and physics, headless,
// the built-in player at --rng-seed 1) on random levels of 20 and of 200 segments (seed 1).
// The long level is sampled twice: its first frames, and the frames in the top fifth of the
// climb. Prints
//   level-length segments: 200 median_ms: M ratio_to_20: R
// The figure is made untouchable so that the long run reaches its top.
// R is the slower of the long level's two samples over the short level's median. A frame's
// cost is the main thread's CPU time, which other programs on a busy machine do not stretch.
// The two levels are played in turn several times and each sample is the median of its runs'
// medians: a single run's few hundred frames at the start are easily thrown.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "PlaySession.h"
#include "Stats.h"
#include "flow/Character.h"
#include "flow/FinishLine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"

namespace {

constexpr int kSampleFrames = 300;
constexpr int kMaxFrames = 60 * 60 * 10;
constexpr float kTopShare = 0.8f;
constexpr int kRuns = 5;

struct LevelSample {
    double startMs = 0.0;  // median of the first frames of play
    double topMs = 0.0;    // median of the frames in the top fifth of the climb
    int topFrames = 0;
};

/// Plays a random level of `segments` segments once with the built-in player until it ends.
bool PlayOnce(int segments, LevelSample& sample) {
    bench::PlaySession session("skystack-bench-level-length", segments);
    if (!session.ok()) return false;
    auto* character = sky::Find<skystack::Character>();
    // A run that dies half-way measures nothing near the top: the figure cannot be hit.
    for (auto* collider : character->sceneObject().GetComponentsInChildren<sky::Collider2D>())
        collider->SetEnabled(false);
    const sky::Transform& climber = character->transform();
    const float bottom = climber.position().y;
    const float top = sky::Find<skystack::FinishLine>()->transform().position().y;
    std::vector<double> startMs;
    std::vector<double> topMs;
    for (int frame = 0; frame < kMaxFrames; ++frame) {
        const double before = bench::ThreadCpuMilliseconds();
        const bool playing = session.Frame();
        const double ms = bench::ThreadCpuMilliseconds() - before;
        if (!playing) break;
        if (frame < kSampleFrames) startMs.push_back(ms);
        const float climbed = (climber.position().y - bottom) / (top - bottom);
        if (climbed > kTopShare) topMs.push_back(ms);
    }
    sample.startMs = bench::Median(startMs);
    sample.topMs = bench::Median(topMs);
    sample.topFrames = static_cast<int>(topMs.size());
    return true;
}

/// The runs of one level, summed up by their medians.
struct LevelRuns {
    std::vector<double> startMs;
    std::vector<double> topMs;
    int topFrames = 0;

    bool Add(int segments) {
        LevelSample once;
        if (!PlayOnce(segments, once)) return false;
        startMs.push_back(once.startMs);
        topMs.push_back(once.topMs);
        topFrames = once.topFrames;
        return true;
    }
    LevelSample Median() const { return {bench::Median(startMs), bench::Median(topMs), topFrames}; }
};

}  // namespace

int main() {
    sky::Log::SetQuiet(true);
    LevelRuns shortRuns;
    LevelRuns longRuns;
    for (int run = 0; run < kRuns; ++run) {
        if (!shortRuns.Add(20) || !longRuns.Add(200)) return 1;
    }
    const LevelSample shortLevel = shortRuns.Median();
    const LevelSample longLevel = longRuns.Median();
    if (longLevel.topFrames == 0) {
        std::fprintf(stderr, "bench_level_length: the built-in player did not reach the top\n");
        return 1;
    }
    const double slower = std::max(longLevel.startMs, longLevel.topMs);
    std::printf("level-length segments: 200 median_ms: %.3f ratio_to_20: %.2f\n", slower,
                slower / shortLevel.startMs);
    return 0;
}
