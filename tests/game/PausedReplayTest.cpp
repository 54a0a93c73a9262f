/*
 * Plays a level headless by autoplay while recording it, splices a pause into the recording, and
 * checks that the replay ends with the same result line apart from the frame count. A recording is
 * a header line followed by one JSON object per frame, which InsertPause rewrites line by line.
 * Each replay is recorded and replayed once more, so every step needs the file the step before it
 * wrote into the test's temporary directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/GameOptions.h"
#include "game/GameRun.h"
#include "platform/input/InputRecording.h"

namespace skystack {
namespace {

namespace fs = std::filesystem;

/// A headless run of the game (engine random seeded); returns its result line.
std::string RunHeadless(GameOptions options, const fs::path& dataDir) {
    options.app.mode = sky::AppOptions::Mode::Headless;
    options.app.dataDirectory = dataDir;
    options.rngSeed = 1;
    options.maxSeconds = 300.0;
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(RunGame(options), 0);
    std::string out = ::testing::internal::GetCapturedStdout();
    while (!out.empty() && out.back() == '\n') out.pop_back();
    // Without any newline rfind gives npos, and npos + 1 wraps to 0, so a single line is returned
    // whole.
    return out.substr(out.rfind('\n') + 1);
}

/// The line without its frame count, which grows by the paused frames.
std::string WithoutFrames(const std::string& line) { return line.substr(0, line.find(" frames:")); }
long Frames(const std::string& line) { return std::stol(line.substr(line.find("frames: ") + 8)); }

/// `recording` with a pause of `frames` frames after frame `at`: `pausing` arrives in frame
/// `at`, P in the last paused frame, and the recorded frames after `at` follow it.
void InsertPause(const fs::path& recording, const fs::path& out, uint64_t at, uint64_t frames,
                 const nlohmann::json& pausing) {
    std::ifstream in(recording);
    std::ofstream paused(out);
    std::string line;
    // The header is no frame, so it is copied unparsed.
    std::getline(in, line);
    paused << line << "\n";
    const nlohmann::json tap = {{{"type", "KeyDown"}, {"key", "P"}},
                                {{"type", "KeyUp"}, {"key", "P"}}};
    while (std::getline(in, line)) {
        nlohmann::json frame = nlohmann::json::parse(line);
        const uint64_t number = frame["frame"].get<uint64_t>();
        // With a pause of 90 after frame 100, recorded frame 101 becomes 191, right behind the
        // last inserted frame, 190.
        if (number > at) frame["frame"] = number + frames;
        if (number == at) {
            // Appended after the events the frame already has; a frame without a list gets one, as
            // push_back turns null into an array.
            for (const auto& event : pausing) frame["events"].push_back(event);
        }
        paused << frame.dump() << "\n";
        if (number != at) continue;
        for (uint64_t i = 1; i <= frames; ++i) {
            nlohmann::json still = {{"frame", at + i}, {"dt", frame["dt"]}};
            // The tap that ends the pause sits only in the last inserted frame; any earlier and
            // play would go on before the recorded input returns.
            if (i == frames) still["events"] = tap;
            paused << still.dump() << "\n";
        }
    }
}

class PausedReplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("skystack-paused-replay-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
};

TEST_F(PausedReplayTest, APausedRunEndsAsTheSameRunWithoutThePause) {
    GameOptions played;
    played.level = "Storm_1";
    played.autoplay = true;
    played.record = dir / "played.rec";
    const std::string unpaused = RunHeadless(played, dir / "a");
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    ASSERT_EQ(unpaused.rfind("result: won level: Storm_1", 0), 0u) << unpaused;

    constexpr uint64_t kPausedFrames = 90;
    const nlohmann::json pressP = {{{"type", "KeyDown"}, {"key", "P"}},
                                   {{"type", "KeyUp"}, {"key", "P"}}};
    const nlohmann::json focusLost = {{{"type", "ReleaseAll"}}, {{"type", "FocusLost"}}};
    for (const auto& [label, pausing] :
         {std::pair{"P", pressP}, std::pair{"a lost focus", focusLost}}) {
        InsertPause(played.record, dir / "paused.rec", 100, kPausedFrames, pausing);
        GameOptions replay;
        replay.replay = dir / "paused.rec";
        replay.level = "Storm_1";
        replay.record = dir / "replayed.rec";
        // Each run has its own data directory, so nothing saved there by one run can affect the
        // next.
        const std::string paused = RunHeadless(replay, dir / (std::string("b-") + label));
        EXPECT_EQ(WithoutFrames(paused), WithoutFrames(unpaused)) << label;
        EXPECT_EQ(Frames(paused), Frames(unpaused) + static_cast<long>(kPausedFrames)) << label;

        // Recorded again while it paused, the run replays to the same line.
        GameOptions again;
        again.replay = dir / "replayed.rec";
        again.level = "Storm_1";
        EXPECT_EQ(RunHeadless(again, dir / (std::string("c-") + label)), paused) << label;
    }
}

}  // namespace
}  // namespace skystack
