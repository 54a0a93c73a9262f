// A frame of real play: the game scene headless, a random 20-segment level (seed 1), the
// built-in player at --rng-seed 1, for 3,600 frames or until the level ends.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "PlaySession.h"
#include "Stats.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "tower/Dropper.h"

int main() {
    sky::Log::SetQuiet(true);
    bench::PlaySession session("skystack-bench-play-frame", 20);
    if (!session.ok()) return 1;

    std::vector<double> ms;
    for (int frame = 0; frame < 3600; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        const bool playing = session.Frame();
        ms.push_back(bench::MillisecondsSince(start));
        if (!playing) break;
    }
    const int blocks = sky::Find<skystack::Dropper>()->DroppedCount();
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    std::printf("play-frame frames: %zu median_ms: %.3f p99_ms: %.3f max_ms: %.3f blocks: %d\n",
                ms.size(), sorted[sorted.size() / 2], sorted[sorted.size() * 99 / 100],
                sorted.back(), blocks);
    return 0;
}
