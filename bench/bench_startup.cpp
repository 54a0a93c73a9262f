// Start-up to the first rendered frame: the game started offscreen for one frame (the world
// menu drawn through GL), timed from launch to exit, median of five launches.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Stats.h"

int main() {
    const auto data = std::filesystem::temp_directory_path() / "skystack-bench-startup";
    const std::string command = std::string("\"") + SKYSTACK_GAME_BINARY +
                                "\" --offscreen --mute --frames 1 --data-dir \"" + data.string() +
                                "\" > /dev/null 2>&1";
    std::vector<double> ms;
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) {
            std::fprintf(stderr, "bench_startup: the game failed to start: %s\n", command.c_str());
            return 1;
        }
        ms.push_back(bench::MillisecondsSince(start));
    }
    std::filesystem::remove_all(data);
    std::sort(ms.begin(), ms.end());
    std::printf("startup first_frame_median_ms: %.1f min_ms: %.1f max_ms: %.1f\n", ms[2],
                ms.front(), ms.back());
    return 0;
}
