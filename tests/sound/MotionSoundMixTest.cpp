#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/content/ResourceLoader.h"
#include "support/AudioTestClips.h"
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

/// A sound of the busiest moment, as its source would post it to the mixer.
struct Sound {
    std::shared_ptr<const sky::AudioClip> clip;
    sky::VoiceParams params;
};

/// The peak of the mix when `sounds` start one after another, `gapFrames` apart, the first at
/// once; the mixer is pulled in blocks the size of a 60 Hz frame, as the game posts its sounds.
float PeakOfStaggeredMix(const std::vector<Sound>& sounds, int gapFrames) {
    constexpr int kFrameSamples = sky::Mixer::kSampleRate / 60;
    sky::Mixer mixer;
    std::vector<float> mix;
    std::vector<float> block(2 * kFrameSamples);
    const int frames = 3 * 60;
    for (int frame = 0; frame < frames; ++frame) {
        if (frame % gapFrames == 0 && frame / gapFrames < static_cast<int>(sounds.size())) {
            const Sound& sound = sounds[frame / gapFrames];
            mixer.Play(mixer.CreateVoice(), sound.clip, sound.params);
        }
        mixer.Mix(block.data(), kFrameSamples);
        mix.insert(mix.end(), block.begin(), block.end());
    }
    return sky::test::Peak(mix);
}

TEST(MotionSoundMixTest, EverythingThatMovesPlayingAtFullSpeedOverTheMusicLeavesTheLimiterIdle) {
    sky::test::TestWorld world;
    sky::test::AddTestContent(world, SKYSTACK_CONTENT_DIR);

    // The busiest moment: the music, two saws grinding, every turning part of two segments
    // whooshing, a cannon firing, its shot whistling and a falling block knocking, all at full
    // speed. Each starts on a frame of its own: sounds that begin on the very same sample add
    // their attacks, which is what the limiter is there for.
    std::vector<Sound> sounds;
    const auto add = [&](std::shared_ptr<const sky::AudioClip> clip, float volume, bool loop,
                         sky::VoiceParams::Bus bus) {
        ASSERT_NE(clip, nullptr);
        clip->Prepare();
        sky::VoiceParams params;
        params.volume = volume;
        params.loop = loop;
        params.bus = bus;
        sounds.push_back({std::move(clip), params});
    };
    add(sky::AudioClips::Load("music/skyward"), MusicVolume(), true, sky::VoiceParams::Bus::Music);
    for (const char* name : {"Segments/Saw_Twin", "Segments/Mixed_CannonRotor",
                             "Segments/Swing_Double", "Blocks/Block_Red", "Bullets/Cannonball"}) {
        const sky::SceneObject* root = sky::ResourceLoader::Load(name);
        ASSERT_NE(root, nullptr) << name;
        for (const auto* source : root->GetComponentsInChildren<sky::AudioSource>(true)) {
            // A hit's volume is its speed ratio, authored 0: at full speed it is 1.
            add(source->clip, source->volume > 0.0f ? source->volume : 1.0f, source->loop,
                sky::VoiceParams::Bus::Effects);
        }
    }
    ASSERT_GE(sounds.size(), 7u);
    for (int gapFrames : {1, 2, 3, 5, 8, 13}) {
        const float peak = PeakOfStaggeredMix(sounds, gapFrames);
        EXPECT_LT(peak, kHeadroom) << gapFrames << " frames apart";
        EXPECT_GT(peak, 0.2f) << gapFrames << " frames apart";
    }
}

}  // namespace
}  // namespace skystack
