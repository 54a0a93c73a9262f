/*
 * Checks a sound that plays after random pauses, a set number of times, and then disables itself.
 * The helper steps the world and records when the source goes from silent to playing, and the
 * tests compare the number and times of those starts with the authored interval and play count.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "sound/RandomIntervalSound.h"
#include "sound/SoundTestSupport.h"
#include "support/Authoring.h"

namespace skystack {
namespace {

class RandomIntervalSoundTest : public ::testing::Test {
  protected:
    /// Steps `seconds` frame by frame and returns the game times at which the source started.
    std::vector<double> StartsWithin(sky::AudioSource* source, float seconds) {
        std::vector<double> starts;
        bool wasPlaying = source->isPlaying();
        const int frames = static_cast<int>(seconds / kFrame);
        for (int i = 0; i < frames; ++i) {
            world.Step();
            // Only the change from silent to playing counts, so a clip lasting several frames is
            // recorded once. Clips must be shorter than the pause between plays, or two starts
            // would merge.
            if (source->isPlaying() && !wasPlaying) starts.push_back(sky::Time::time());
            wasPlaying = source->isPlaying();
        }
        return starts;
    }

    static constexpr float kFrame = 0.05f;
    sky::test::TestWorld world{kFrame};
};

TEST_F(RandomIntervalSoundTest, PlaysOnceAfterFiveToTenSecondsThenDisablesItself) {
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        sky::Random::InitState(seed);
        sky::AudioSource* source = test::AddSource(world, "Wind", 0.2f);
        source->loop = true;
        source->playOnAwake = true;
        auto* ambient = source->sceneObject().AddComponent<RandomIntervalSound>();
        sky::test::Author(*ambient).Set("_plays", 1);
        EXPECT_FALSE(source->loop);
        EXPECT_FALSE(source->playOnAwake);

        // The wait is measured from the first frame to run. Starts are only seen at whole frames,
        // so both limits below are widened by one frame.
        const double firstFrame = sky::Time::time() + kFrame;
        // Forty seconds is far beyond the longest wait of ten, so an unwanted second play would be
        // recorded too.
        const std::vector<double> starts = StartsWithin(source, 40.0f);
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_GE(starts[0] - firstFrame, 5.0 - kFrame);
        EXPECT_LE(starts[0] - firstFrame, 10.0 + kFrame);
        EXPECT_FALSE(ambient->enabled());
        world.engine().DestroyImmediate(&source->sceneObject());
    }
}

TEST_F(RandomIntervalSoundTest, SkipsUncountedWhileItsSourceIsInactive) {
    sky::AudioSource* source = test::AddSource(world, "Birds", 0.1f);
    auto* ambient = world.Create("Ambient")->AddComponent<RandomIntervalSound>();
    sky::test::Author(*ambient)
        .Ref("_audioSource", source)
        .Set("_intervalRndStart", 1.0f)
        .Set("_intervalRndEnd", 1.0f)
        .Set("_plays", 2);
    source->sceneObject().SetActive(false);
    EXPECT_TRUE(StartsWithin(source, 3.2f).empty());
    source->sceneObject().SetActive(true);
    // About three pauses passed while the source was inactive. Had they been counted, both plays
    // would be used up and nothing would start here.
    EXPECT_EQ(StartsWithin(source, 2.0f).size(), 2u);
    EXPECT_FALSE(ambient->enabled());
}

}  // namespace
}  // namespace skystack
