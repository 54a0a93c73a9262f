#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/content/ResourceLoader.h"
#include "support/AudioTestClips.h"
#include "support/DiskAudio.h"
#include "support/TestContent.h"

namespace skystack {
namespace {

// Just under the master limiter's ceiling: a peak above it means the limiter had to pull the
// whole mix down.
const float kHeadroom = 0.98f * std::pow(10.0f, sky::Mixer::kCeilingDb / 20.0f);

/// The music's authored volume in the game scene.
float MusicVolume() {
    std::ifstream in(std::string(SKYSTACK_CONTENT_DIR) + "/scenes/Game.scene.json");
    const nlohmann::json scene = nlohmann::json::parse(in, nullptr, true, true);
    for (const auto& object : scene["objects"]) {
        if (object.value("name", "") != "Music") continue;
        for (const auto& c : object["components"])
            if (c["type"] == "AudioSource") return c["fields"].value("volume", 1.0f);
    }
    ADD_FAILURE() << "no Music in the game scene";
    return 1.0f;
}

TEST(MotionSoundMixTest, EverythingThatMovesPlayingAtFullSpeedOverTheMusicLeavesTheLimiterIdle) {
    sky::test::TestWorld world;
    sky::test::AddTestContent(world, SKYSTACK_CONTENT_DIR);
    const auto file = world.dataDir() / "mix.raw";
    sky::test::DiskAudio disk(file);
    auto* module = world.engine().AddModule(std::make_unique<sky::AudioModule>(false));
    ASSERT_FALSE(module->silent());

    // The busiest moment: two saws grinding, every turning part of two segments whooshing, a
    // cannon firing, its shot whistling and a falling block knocking, all at full speed, over
    // the music.
    std::vector<const sky::AudioSource*> authored;
    for (const char* name : {"Segments/Saw_Twin", "Segments/Mixed_CannonRotor",
                             "Segments/Swing_Double", "Blocks/Block_Red", "Bullets/Cannonball"}) {
        const sky::SceneObject* root = sky::ResourceLoader::Load(name);
        ASSERT_NE(root, nullptr) << name;
        for (const auto* source : root->GetComponentsInChildren<sky::AudioSource>(true))
            authored.push_back(source);
    }
    ASSERT_GE(authored.size(), 6u);
    const auto play = [&](std::shared_ptr<const sky::AudioClip> clip, float volume, bool loop,
                          sky::AudioSource::Bus bus) {
        auto* source = world.Create("Playing")->AddComponent<sky::AudioSource>();
        source->clip = std::move(clip);
        source->volume = volume;
        source->loop = loop;
        source->bus = bus;
        source->Play();
    };
    for (const sky::AudioSource* source : authored) {
        // A hit's volume is its speed ratio, authored 0: at full speed it is 1.
        play(source->clip, source->volume > 0.0f ? source->volume : 1.0f, source->loop,
             sky::AudioSource::Bus::Effects);
    }
    play(sky::AudioClips::Load("music/skyward"), MusicVolume(), true, sky::AudioSource::Bus::Music);
    for (int i = 0; i < 50; ++i) {
        world.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    world.engine().Quit();
    const std::vector<float> samples = sky::test::DiskAudio::Read(file);
    ASSERT_GT(samples.size(), 48000u);
    EXPECT_LT(sky::test::Peak(samples), kHeadroom);
    EXPECT_GT(sky::test::Peak(samples), 0.2f);
}

}  // namespace
}  // namespace skystack
