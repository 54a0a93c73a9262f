/*
 * Checks the audio module against a real output path and without one. The first test plays a tone
 * through a device that writes to disk, closes the device by quitting the engine, then reads the
 * samples back. The other two build the module muted or with an unusable driver, and expect one
 * log line and a silent module whose sources still keep time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "support/AudioTestClips.h"
#include "support/DiskAudio.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

using test::DiskAudio;

TEST(AudioDeviceTest, APlayingClipReachesTheDevice) {
    test::TestWorld world;
    const auto file = world.dataDir() / "out.raw";
    DiskAudio disk(file);
    AudioModule* module = world.engine().AddModule(std::make_unique<AudioModule>(false));
    ASSERT_FALSE(module->silent());
    auto* source = world.Create("Beep")->AddComponent<AudioSource>();
    source->clip = test::SineClip(440.0f, 0.3f, 0.5f);
    source->Play();
    for (int i = 0; i < 20; ++i) {
        world.Step();
        // The device pulls in real time, so frames alone are not enough: 20 sleeps of 15 ms give
        // it about the clip's 0.3 s.
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    world.engine().Quit();  // closes the device, which flushes the file
    EXPECT_TRUE(module->silent());
    const std::vector<float> samples = DiskAudio::Read(file);
    ASSERT_GT(samples.size(), 4800u);
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.4f);
    EXPECT_LE(peak, 0.51f);
    // The source keeps working silently after the device closed.
    source->Play();
    EXPECT_TRUE(source->isPlaying());
}

TEST(AudioDeviceTest, MutedRunsSilentAndSaysSoOnce) {
    test::TestWorld world;
    AudioModule* module = world.engine().AddModule(std::make_unique<AudioModule>(true));
    EXPECT_TRUE(module->silent());
    EXPECT_EQ(world.log().Count(Log::Level::Info, "AUDIO: muted"), 1);
}

TEST(AudioDeviceTest, AMissingDeviceWarnsOnceAndRunsSilent) {
    test::TestWorld world;
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioModule* module = world.engine().AddModule(std::make_unique<AudioModule>(false));
    // The environment belongs to the whole process, so the bad name must be gone before another
    // test opens a device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_TRUE(module->silent());
    EXPECT_EQ(world.log().Count(Log::Level::Warning, "AUDIO: no audio device"), 1);
    auto* source = world.Create("Beep")->AddComponent<AudioSource>();
    source->clip = test::SineClip(440.0f, 0.5f);
    source->Play();
    // 15 frames of 1/60 s make 0.25 s, half the clip.
    world.Step(15);
    EXPECT_NEAR(source->time(), 0.25f, 1e-4f);
}

}  // namespace
}  // namespace sky
