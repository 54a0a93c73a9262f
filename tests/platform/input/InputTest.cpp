/*
 * Queues scripted key, mouse and touch events for numbered frames, steps a TestWorld and checks
 * what the static Input queries answer after each step. An event has to be queued before the step
 * that should show it, and a query answers for the latest step. The second half covers recordings:
 * frames are written by a running InputModule, or as text by the test, then InputRecording::Load
 * turns the file into a ScriptedInput that another world's InputModule replays. Loading is also
 * tried on damaged, oversized and foreign files, where the captured log shows what was skipped or
 * refused.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/input/InputRecording.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

// The three answers for one key or button in one frame, in the order held, down, up. The defaulted
// equality lets a single EXPECT_EQ compare them together: {true, true, false} is the frame of a
// press, {false, false, true} the frame of a release.
struct KeyState {
    bool held;
    bool down;
    bool up;
    bool operator==(const KeyState&) const = default;
};

KeyState KeyNow(Key key) {
    return {Input::GetKey(key), Input::GetKeyDown(key), Input::GetKeyUp(key)};
}
KeyState ButtonNow(int button) {
    return {Input::GetMouseButton(button), Input::GetMouseButtonDown(button),
            Input::GetMouseButtonUp(button)};
}

// Collects the phases in index order. The length counts too: comparing with an empty vector also
// checks that no touch is listed.
std::vector<TouchPhase> Phases() {
    std::vector<TouchPhase> phases;
    for (int i = 0; i < Input::touchCount(); ++i) phases.push_back(Input::GetTouch(i).phase);
    return phases;
}

class InputTest : public ::testing::Test {
  protected:
    test::TestWorld world;
};

// No event source is set up here, so the queries have to fall back to false, zero and the origin.
TEST_F(InputTest, NothingIsPressedWithoutAnInputModule) {
    world.Step();
    EXPECT_FALSE(Input::GetKey(Key::Space));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mousePosition(), Vector2());
}

TEST_F(InputTest, KeyHeldOverFramesIsDownThenHeldThenUp) {
    // Pressed in frame 1 and held for 2 frames, so the release falls in frame 3. The table covers
    // frames 0 to 4: nothing, down, held only, up, nothing.
    world.input().PressKey(1, Key::R, 2);
    const std::vector<KeyState> expected = {
        {false, false, false}, {true, true, false},   {true, false, false},
        {false, false, true},  {false, false, false},
    };
    for (size_t frame = 0; frame < expected.size(); ++frame) {
        world.Step();
        EXPECT_EQ(KeyNow(Key::R), expected[frame]) << "frame " << frame;
    }
    EXPECT_FALSE(Input::GetKey(Key::Space));
}

TEST_F(InputTest, PressAndReleaseInOneFrameGiveDownUpAndHeldInThatFrame) {
    // A hold of 0 frames puts press and release into frame 0. Held still reads true in that frame,
    // so code that polls only GetKey sees the tap as well; the next step clears all three flags.
    world.input().PressKey(0, Key::Space, 0).Click(0, {10.0f, 20.0f});
    world.Step();
    EXPECT_EQ(KeyNow(Key::Space), (KeyState{true, true, true}));
    EXPECT_EQ(ButtonNow(0), (KeyState{true, true, true}));
    EXPECT_EQ(Input::mousePosition(), Vector2(10.0f, 20.0f));
    world.Step();
    EXPECT_EQ(KeyNow(Key::Space), (KeyState{false, false, false}));
    EXPECT_EQ(ButtonNow(0), (KeyState{false, false, false}));
}

TEST_F(InputTest, RepeatedDownAndStrayUpChangeNothing) {
    ScriptedInput& input = world.input();
    // Left is already held when its second KeyDown arrives in frame 1, so that frame must not show
    // a new down edge. The releases of Right and button 0 have no press before them and must not
    // give an up edge.
    input.At(0, InputEvent::KeyDown(Key::Left)).At(1, InputEvent::KeyDown(Key::Left));
    input.At(1, InputEvent::KeyUp(Key::Right)).At(1, InputEvent::ButtonUp(0));
    world.Step(2);
    EXPECT_EQ(KeyNow(Key::Left), (KeyState{true, false, false}));
    EXPECT_EQ(KeyNow(Key::Right), (KeyState{false, false, false}));
    EXPECT_EQ(ButtonNow(0), (KeyState{false, false, false}));
}

TEST_F(InputTest, EventsScheduledForAPastFrameApplyInTheNextFrame) {
    world.input();
    world.Step(3);
    // Frames 0 to 2 have already run, so this event for frame 1 comes too late. It must be applied
    // in the coming frame 3, not dropped.
    world.input().At(1, InputEvent::KeyDown(Key::M));
    world.Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::M));
}

TEST_F(InputTest, TouchGoesThroughEveryPhaseAndLeavesAfterItEnds) {
    ScriptedInput& input = world.input();
    input.At(0, InputEvent::TouchDown(3, {5.0f, 5.0f}));
    input.At(1, InputEvent::TouchMove(3, {6.0f, 5.0f}));
    input.At(2, InputEvent::TouchMove(3, {6.0f, 5.0f}));  // same place: stationary
    input.At(3, InputEvent::TouchUp(3, {7.0f, 8.0f}));
    // One row per frame. An ended touch stays listed for the frame in which it ends, so that
    // callers can see the phase, and the list is empty only in the fifth frame.
    const std::vector<std::vector<TouchPhase>> expected = {{TouchPhase::Began},
                                                           {TouchPhase::Moved},
                                                           {TouchPhase::Stationary},
                                                           {TouchPhase::Ended},
                                                           {}};
    for (size_t frame = 0; frame < expected.size(); ++frame) {
        world.Step();
        EXPECT_EQ(Phases(), expected[frame]) << "frame " << frame;
    }
    // Five frames have passed, so the script continues relative to nextFrame(). Both calls come
    // before the next step and therefore count from the same frame. Finger 3 is used again and
    // must start over with Began.
    world.input().At(world.input().nextFrame(), InputEvent::TouchDown(3, {1.0f, 1.0f}));
    world.input().At(world.input().nextFrame() + 1, InputEvent::TouchCancel(3));
    world.Step();
    EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Began}));
    world.Step();
    EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Canceled}));
    world.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TapWithinOneFrameBeginsNowAndEndsInTheNextFrame) {
    // Finger down and up both fall in frame 0. A touch has only one phase per frame, so its end is
    // put off to the next frame, while the button has separate flags and shows down, held and up
    // at once in the first.
    world.input().Swipe(0, 1, {100.0f, 200.0f}, {110.0f, 210.0f});
    world.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(ButtonNow(0), (KeyState{true, true, true}));
    world.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The delayed end must carry the position where the finger lifted, not the one where it
    // landed.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(110.0f, 210.0f));
    EXPECT_EQ(ButtonNow(0), (KeyState{false, false, false}));
    world.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, FirstFingerDrivesThePrimaryPointerAndOthersDoNot) {
    ScriptedInput& input = world.input();
    input.At(0, InputEvent::TouchDown(0, {10.0f, 10.0f}));
    input.At(1, InputEvent::TouchDown(1, {50.0f, 50.0f}));
    input.At(2, InputEvent::TouchMove(0, {20.0f, 30.0f}));
    input.At(2, InputEvent::TouchMove(1, {60.0f, 60.0f}));
    input.At(3, InputEvent::TouchUp(0, {25.0f, 35.0f}));
    input.At(4, InputEvent::TouchUp(1, {70.0f, 70.0f}));
    // What a single frame should show: the state of button 0, the pointer position and the number
    // of touches.
    struct Expect {
        KeyState button;
        Vector2 pointer;
        int touches;
    };
    // Finger 1 lands in frame 1 without moving the pointer from (10, 10). In frame 3 finger 0
    // lifts: the button goes up, the pointer takes the lift position (25, 35), and two touches are
    // still listed because the ended one counts. Finger 1 lifting in frame 4 changes neither
    // button nor pointer.
    const std::vector<Expect> expected = {
        {{true, true, false}, {10.0f, 10.0f}, 1},   {{true, false, false}, {10.0f, 10.0f}, 2},
        {{true, false, false}, {20.0f, 30.0f}, 2},  {{false, false, true}, {25.0f, 35.0f}, 2},
        {{false, false, false}, {25.0f, 35.0f}, 1},
    };
    for (size_t frame = 0; frame < expected.size(); ++frame) {
        world.Step();
        EXPECT_EQ(ButtonNow(0), expected[frame].button) << "frame " << frame;
        EXPECT_EQ(Input::mousePosition(), expected[frame].pointer) << "frame " << frame;
        EXPECT_EQ(Input::touchCount(), expected[frame].touches) << "frame " << frame;
    }
    // Finger 1 is now at index 0: the index is a place in the list, not a finger id.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

TEST_F(InputTest, FingerDoesNotTakeThePointerWhileTheMouseHoldsIt) {
    ScriptedInput& input = world.input();
    input.At(0, InputEvent::PointerMove({1.0f, 1.0f})).At(0, InputEvent::ButtonDown(0));
    // The mouse has held button 0 since frame 0. The finger landing must not move the pointer to
    // (9, 9), and its lifting a frame later must not release the button.
    input.At(1, InputEvent::TouchDown(0, {9.0f, 9.0f}));
    input.At(2, InputEvent::TouchUp(0, {9.0f, 9.0f}));
    world.Step(3);
    EXPECT_EQ(ButtonNow(0), (KeyState{true, false, false}));
    EXPECT_EQ(Input::mousePosition(), Vector2(1.0f, 1.0f));
}

TEST_F(InputTest, FocusLossAndANewSourceReleaseEverythingHeld) {
    ScriptedInput& input = world.input();
    input.At(0, InputEvent::KeyDown(Key::Up)).At(0, InputEvent::ButtonDown(1));
    input.At(0, InputEvent::TouchDown(0, {1.0f, 1.0f}));
    // Button 0 was never pressed by the mouse; the finger holds it, so ReleaseAll must let it go
    // too. The touch ends as Canceled, which tells it apart from a finger that was lifted.
    input.At(1, InputEvent::ReleaseAll());
    world.Step(2);
    EXPECT_EQ(KeyNow(Key::Up), (KeyState{false, false, true}));
    EXPECT_EQ(ButtonNow(1), (KeyState{false, false, true}));
    EXPECT_EQ(ButtonNow(0), (KeyState{false, false, true}));
    EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Canceled}));

    auto* module = world.engine().GetModule<InputModule>();
    // The module takes ownership of the source, and the returned pointer is used to add events to
    // it afterwards.
    auto* next = module->SetSource(std::make_unique<ScriptedInput>());
    next->At(0, InputEvent::KeyDown(Key::F11));
    world.Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::F11));
    // The new source has no events at all, so the release of F11 seen below can only come from the
    // change of source.
    module->SetSource(std::make_unique<ScriptedInput>());
    world.Step();
    EXPECT_EQ(KeyNow(Key::F11), (KeyState{false, false, true}));
}

/// Runs its own worlds one after the other; files live in a directory of the fixture.
class InputRecordingTest : public ::testing::Test {
  protected:
    InputRecordingTest() {
        // Named by process and test: ctest runs these tests in parallel processes, where the
        // random seed and the fixture's address can both repeat.
        _dir = std::filesystem::temp_directory_path() /
               ("skystack-input-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(_dir);
    }
    // The worlds and streams are locals of the test bodies, so they are gone before this
    // destructor removes the directory.
    ~InputRecordingTest() override { std::filesystem::remove_all(_dir); }
    // Only builds the path; nothing is created on disk.
    std::filesystem::path File(const char* name) const { return _dir / name; }
    // The stream is closed on return, so a Load that follows reads the complete file.
    void WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
        std::ofstream out(path);
        for (const std::string& line : lines) out << line << '\n';
    }

  private:
    std::filesystem::path _dir;
};

// Compares two frames field by field and names the frame number in each failure.
void CompareFrames(const InputFrame& now, const InputFrame& recorded, size_t i) {
    EXPECT_EQ(now.keysHeld, recorded.keysHeld) << "frame " << i;
    EXPECT_EQ(now.keysDown, recorded.keysDown) << "frame " << i;
    EXPECT_EQ(now.keysUp, recorded.keysUp) << "frame " << i;
    EXPECT_EQ(now.buttonsHeld, recorded.buttonsHeld) << "frame " << i;
    EXPECT_EQ(now.buttonsDown, recorded.buttonsDown) << "frame " << i;
    EXPECT_EQ(now.buttonsUp, recorded.buttonsUp) << "frame " << i;
    EXPECT_EQ(now.pointer, recorded.pointer) << "frame " << i;
    // Must be an ASSERT: the loop below indexes both lists by the size of one. It leaves only this
    // function, so the caller goes on with the next frame.
    ASSERT_EQ(now.touches.size(), recorded.touches.size()) << "frame " << i;
    for (size_t t = 0; t < now.touches.size(); ++t) {
        EXPECT_EQ(now.touches[t].fingerId, recorded.touches[t].fingerId) << "frame " << i;
        EXPECT_EQ(now.touches[t].phase, recorded.touches[t].phase) << "frame " << i;
        EXPECT_EQ(now.touches[t].position, recorded.touches[t].position) << "frame " << i;
    }
}

TEST_F(InputRecordingTest, ReplayInANewRunGivesTheSameFramesAsTheRecordedRun) {
    const std::filesystem::path path = File("run.input");
    std::vector<InputFrame> recorded;
    {
        test::TestWorld recording(1.0f / 30.0f);
        ScriptedInput& input = recording.input();
        input.PressKey(0, Key::Escape, 2).Click(1, {3.5f, 7.25f}, 1, 2);
        input.Swipe(2, 4, {0.0f, 0.0f}, {30.0f, 60.0f}, 3).Swipe(3, 5, {1.0f, 1.0f}, {2.0f, 2.0f});
        input.At(6, InputEvent::TouchCancel(4)).At(6, InputEvent::ReleaseAll());
        ASSERT_TRUE(recording.engine().GetModule<InputModule>()->StartRecording(path));
        for (int i = 0; i < 8; ++i) {
            recording.Step();
            // Stores a copy, because the next step changes the current frame.
            recorded.push_back(Input::frame());
        }
    }  // the module closes the file when its engine goes
    std::unique_ptr<ScriptedInput> replay = InputRecording::Load(path);
    ASSERT_NE(replay, nullptr);
    // Compared exactly: the delta has to survive the trip through the text file without losing a
    // bit.
    EXPECT_EQ(replay->FrameDelta(3), 1.0f / 30.0f);
    // Eight steps give frames 0 to 7, so frame 8 has no delta.
    EXPECT_EQ(replay->FrameDelta(8), std::nullopt);
    test::TestWorld replaying;
    replaying.engine().AddModule(std::make_unique<InputModule>(std::move(replay)));
    for (size_t i = 0; i < recorded.size(); ++i) {
        replaying.Step();
        CompareFrames(Input::frame(), recorded[i], i);
    }
}

TEST_F(InputRecordingTest, FramesWithoutAnInputSourceAreRecordedSoTheReplayLastsAsLong) {
    const std::filesystem::path path = File("idle.input");
    {
        test::TestWorld recording;
        // A module without a source still counts frames. Three steps write frames 0, 1 and 2,
        // hence the last frame 2 below.
        auto* module = recording.engine().AddModule(std::make_unique<InputModule>());
        ASSERT_TRUE(module->StartRecording(path));
        recording.Step(3);
    }
    std::unique_ptr<ScriptedInput> replay = InputRecording::Load(path);
    ASSERT_NE(replay, nullptr);
    EXPECT_EQ(replay->LastFrame(), 2u);
}

TEST_F(InputRecordingTest, MalformedLinesAreSkippedWithAWarningThatNamesThem) {
    WriteLines(
        File("bad.input"),
        {InputRecording::kHeader, R"({"frame":0,"events":[{"type":"KeyDown","key":"Space"}]})",
         R"({"frame":1,"events":[{"type":"KeyDown","key":"Banana"}]})", "not json",
         R"({"frame":-2})", R"({"frame":2,"events":[{"type":"TouchDown","finger":1}]})",
         R"({"frame":3,"events":[{"type":"KeyUp","key":"Space"}]})"});
    // Created before Load because its log has to catch the warnings.
    test::TestWorld world;
    std::unique_ptr<ScriptedInput> replay = InputRecording::Load(File("bad.input"));
    ASSERT_NE(replay, nullptr);
    for (int line : {3, 4, 5, 6}) {
        EXPECT_TRUE(world.log().Contains("line " + std::to_string(line) + " skipped")) << line;
    }
    EXPECT_TRUE(world.log().Contains("Banana"));
    world.engine().AddModule(std::make_unique<InputModule>(std::move(replay)));
    world.Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    // Runs frames 1 to 3. The KeyUp belongs to frame 3, which shows that the skipped lines did not
    // shift the frames after them.
    world.Step(3);
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputRecordingTest, TheHeaderIsReadAsJsonAndLinesMayEndInCrLf) {
    struct Case {
        const char* header;
        const char* lineEnd;
        bool accepted;
    };
    // Spacing and member order in the header make no difference, but a version other than 1, or
    // none, is refused.
    const Case cases[] = {
        {InputRecording::kHeader, "\r\n", true},
        {R"({ "recording": "skystack-input", "version": 1 })", "\n", true},
        {R"({"version":1,"recording":"skystack-input"})", "\r\n", true},
        {R"({"recording":"skystack-input","version":2})", "\n", false},
        {R"({"recording":"skystack-input"})", "\n", false},
    };
    for (const Case& c : cases) {
        {
            // Binary mode keeps the line ends exactly as given, and the inner scope closes the
            // file before Load reads it.
            std::ofstream out(File("run.input"), std::ios::binary);
            out << c.header << c.lineEnd
                << R"({"frame":0,"dt":0.02,"events":[{"type":"KeyDown","key":"Space"}]})"
                << c.lineEnd;
        }
        test::TestWorld world;
        std::unique_ptr<ScriptedInput> replay = InputRecording::Load(File("run.input"));
        ASSERT_EQ(replay != nullptr, c.accepted) << c.header;
        if (!replay) continue;
        EXPECT_FALSE(world.log().Contains("skipped")) << c.header;
        EXPECT_EQ(replay->FrameDelta(0), 0.02f) << c.header;
        EXPECT_EQ(replay->LastFrame(), 0u) << c.header;
    }
}

TEST_F(InputRecordingTest, HostileLinesAreSkippedBrieflyAndTheRestReplays) {
    // Well-formed JSON with arrays nested 100000 deep where a key name belongs; a reader that
    // recursed once per level could run out of stack.
    const std::string deepKey = R"({"frame":1,"events":[{"type":"KeyDown","key":)" +
                                std::string(100000, '[') + std::string(100000, ']') + "}]}";
    // 1e999 is too large for a double, while 1e300 fits a double but not a float. Finger
    // 4294967296 is 2^32, one past the unsigned 32-bit range. kMaxFrames itself is already out of
    // range, so the highest frame allowed is one less.
    std::vector<std::string> lines = {
        InputRecording::kHeader,
        deepKey,
        R"({"frame":1,"dt":1e999})",
        R"({"frame":1,"dt":1e300})",
        R"({"frame":1,"events":[{"type":"TouchDown","finger":4294967296,"position":[0,0]}]})",
        R"({"frame":1,"events":[{"type":"TouchDown","finger":1,"position":[1e300,0]}]})",
        R"({"frame":)" + std::to_string(InputRecording::kMaxFrames) + "}",
        R"({"frame":2,"events":[{"type":"KeyDown","key":")" + std::string(100000, 'x') + R"("}]})",
    };
    // With the seven bad lines above this makes 37: 20 get their own warning and the other 17 are
    // summed up in one. The good line after them must still be read.
    for (int i = 0; i < 30; ++i) lines.push_back("not json");
    lines.push_back(R"({"frame":3,"events":[{"type":"KeyDown","key":"Space"}]})");
    WriteLines(File("hostile.input"), lines);
    test::TestWorld world;
    std::unique_ptr<ScriptedInput> replay = InputRecording::Load(File("hostile.input"));
    ASSERT_NE(replay, nullptr);
    EXPECT_EQ(world.log().Count(Log::Level::Warning, " skipped: "), 20) << "the first few named";
    EXPECT_EQ(world.log().Count(Log::Level::Warning, "17 more lines skipped"), 1);
    // Holds even for the line with the key name of 100000 characters, so a warning must not quote
    // its input in full.
    for (const auto& line : world.log().lines()) EXPECT_LT(line.text.size(), 400u) << line.text;
    // The lines for frame 1 were dropped whole, so none of them left a delta behind.
    EXPECT_EQ(replay->FrameDelta(1), std::nullopt);
    EXPECT_EQ(replay->LastFrame(), std::optional<uint64_t>(3));
}

TEST_F(InputRecordingTest, MissingFileOrForeignFileIsAnError) {
    test::LogCapture log;
    EXPECT_EQ(InputRecording::Load(File("missing.input")), nullptr);
    // A valid frame line, but without the header in front the file is not taken for a recording.
    WriteLines(File("other.txt"), {R"({"frame":0})"});
    EXPECT_EQ(InputRecording::Load(File("other.txt")), nullptr);
    InputRecorder recorder;
    // Open does not create missing directories. This makes the third error counted below, one for
    // each failed call.
    EXPECT_FALSE(recorder.Open(File("no-such-dir") / "x.input"));
    EXPECT_EQ(log.Count(Log::Level::Error, "INPUT:"), 3);
}

}  // namespace
}  // namespace sky
