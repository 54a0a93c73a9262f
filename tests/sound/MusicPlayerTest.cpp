/*
 * Checks that a music player starts one of its clips at random on every restart and leaves the
 * restart registry when destroyed. The fixture creates the restart controller, an audio source and
 * the player beside it, then registers three silent clips whose names are authored into the
 * player. The player counts as registered after the first step, so each test steps the world
 * before it uses the controller.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "flow/RestartController.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Random.h"
#include "sound/MusicPlayer.h"
#include "sound/SoundTestSupport.h"
#include "support/Authoring.h"
#include "support/TestContent.h"

namespace skystack {
namespace {

class MusicPlayerTest : public ::testing::Test {
  protected:
    MusicPlayerTest() {
        sky::test::AddTestContent(world, SKYSTACK_CONTENT_DIR);
        restarts = world.Create("Restart")->AddComponent<RestartController>();
        source = test::AddSource(world, "Music");
        player = source->sceneObject().AddComponent<MusicPlayer>();
        nlohmann::json names = nlohmann::json::array();
        for (const char* name : {"test-music-calm", "test-music-drive", "test-music-storm"}) {
            clips.push_back(test::SilentClip(30.0f, name));
            // The player is authored with names, not pointers, so the clips must be registered
            // under those names before it looks them up. The fixture keeps the pointers to compare
            // with what is played.
            sky::AudioClips::Add(clips.back());
            names.push_back(name);
        }
        sky::test::Author(*player).Set("_clips", names);
    }

    sky::test::TestWorld world{0.05f};
    RestartController* restarts = nullptr;
    sky::AudioSource* source = nullptr;
    MusicPlayer* player = nullptr;
    std::vector<std::shared_ptr<const sky::AudioClip>> clips;
};

TEST_F(MusicPlayerTest, EveryRestartStartsARandomClipFromItsBeginning) {
    sky::Random::InitState(11);
    world.Step();
    EXPECT_EQ(restarts->Count(), 1u);
    ASSERT_TRUE(source->isPlaying());

    std::set<const sky::AudioClip*> chosen;
    for (int retry = 0; retry < 20; ++retry) {
        world.StepSeconds(0.5f);
        // Shows that the playback position had moved on, without which the near-zero time after
        // the restart would prove nothing.
        EXPECT_GT(source->time(), 0.4f);
        restarts->Restart();
        EXPECT_TRUE(source->isPlaying());
        EXPECT_LT(source->time(), 0.01f);
        ASSERT_NE(std::find(clips.begin(), clips.end(), source->clip), clips.end());
        chosen.insert(source->clip.get());
    }
    // With a fixed seed, twenty restarts must between them reach all three clips.
    EXPECT_EQ(chosen.size(), clips.size());
    world.Step();
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(MusicPlayerTest, LeavesTheRestartRegistryWhenDestroyed) {
    world.Step();
    world.engine().DestroyImmediate(&player->sceneObject());
    EXPECT_EQ(restarts->Count(), 0u);
}

}  // namespace
}  // namespace skystack
