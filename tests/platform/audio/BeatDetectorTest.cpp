/*
 * Plays the game's music in a world without a device and checks that a detector hears its beats,
 * with the tempo, spacing and kinds expected of the song. Events arrive while the world steps and
 * are gathered with their frame time, so a test plays, steps and then sorts what was heard.
 * Further tests cover which bus and which detector count, and the ring buffer for samples.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/BeatDetector.h"
#include "platform/audio/SampleRing.h"
#include "platform/core/Time.h"
#include "support/TestContent.h"
#include "support/TestWorld.h"

namespace sky::test {
namespace {

/// A headless world playing the game's 118 BPM loop, with a detector that notes each beat's
/// kind and frame time.
class BeatDetectorTest : public ::testing::Test {
  protected:
    struct Heard {
        BeatEvent::Kind kind;
        double time;
    };

    // The loop and bus must be set before Play. A missing clip ends this helper at the assertion,
    // but not the test that called it.
    void PlayMusic(AudioSource::Bus bus = AudioSource::Bus::Music) {
        auto* music = world.Create("Music")->AddComponent<AudioSource>();
        music->playOnAwake = false;
        music->clip = AudioClips::Load("music/skyward");
        music->bus = bus;
        music->loop = true;
        ASSERT_NE(music->clip, nullptr);
        music->Play();
    }
    // Beats of all detectors made here land in the same list; the sender check ties each one to
    // its own detector.
    BeatDetector* Listen(const char* name = "Beats") {
        auto* detector = world.Create(name)->AddComponent<BeatDetector>();
        detector->BeatDetected.Subscribe([this, detector](const BeatEvent& e) {
            EXPECT_EQ(e.sender, detector);
            heard.push_back({e.kind, Time::time()});
        });
        return detector;
    }
    std::vector<double> Times(BeatEvent::Kind kind) const {
        std::vector<double> times;
        for (const Heard& h : heard)
            if (h.kind == kind) times.push_back(h.time);
        return times;
    }

    BeatDetectorTest() { AddTestContent(world, SKYSTACK_CONTENT_DIR); }

    TestWorld world;
    std::vector<Heard> heard;
};

TEST_F(BeatDetectorTest, HeadlessMusicBringsBeatsAtTheSongsTempoEvenMuted) {
    AudioModule::Of(world.engine()).SetMuted(true);
    BeatDetector* detector = Listen();
    PlayMusic();
    world.StepSeconds(12.0f);

    EXPECT_NEAR(detector->bpm(), 118.0f, 2.0f);
    std::vector<double> pulse = Times(BeatEvent::Kind::Energy);
    ASSERT_GT(pulse.size(), 10u);
    // Once the tracker has locked on, beats come one period apart.
    std::vector<double> gaps;
    // The first half is skipped as the time the tracker needs to lock on. The median then ignores
    // a few missed or extra beats. One period is 60 / 118 = 0.508 s, and the tolerance is just
    // under two frames, since beats carry frame times.
    for (size_t i = pulse.size() / 2; i + 1 < pulse.size(); ++i)
        gaps.push_back(pulse[i + 1] - pulse[i]);
    std::nth_element(gaps.begin(), gaps.begin() + gaps.size() / 2, gaps.end());
    EXPECT_NEAR(gaps[gaps.size() / 2], 60.0 / 118.0, 0.03);
    // The loop's kick plays on every beat, snares and hats between.
    EXPECT_GT(Times(BeatEvent::Kind::Kick).size(), 12u);
    EXPECT_GT(Times(BeatEvent::Kind::Snare).size(), 6u);
    EXPECT_GT(Times(BeatEvent::Kind::HiHat).size(), 12u);
}

TEST_F(BeatDetectorTest, OnlyTheMusicBusIsHeardAndOnlyByOneDetector) {
    Listen();
    Listen("SecondBeats");
    EXPECT_TRUE(world.log().Contains("SecondBeats"));
    // The same music on the effects bus must bring no beat at all.
    PlayMusic(AudioSource::Bus::Effects);
    world.StepSeconds(3.0f);
    EXPECT_TRUE(heard.empty());
}

TEST(SampleRingTest, KeepsOrderAcrossTheWrapAndDropsWhatDoesNotFit) {
    SampleRing ring(5);
    const float in[] = {1, 2, 3, 4, 5, 6, 7};
    float out[8] = {};
    // Of 1, 2, 3 the first two are read, leaving 3. The next four fill all five places and run
    // past the end, so a read must return 3 to 7 in order.
    EXPECT_EQ(ring.Write(in, 3), 3u);
    EXPECT_EQ(ring.Read(out, 2), 2u);
    EXPECT_EQ(ring.Write(in + 3, 4), 4u);  // wraps
    EXPECT_EQ(ring.Write(in, 2), 0u);      // full: dropped, counted
    EXPECT_EQ(ring.dropped(), 2u);
    EXPECT_EQ(ring.Read(out, 8), 5u);
    EXPECT_EQ(std::vector<float>(out, out + 5), (std::vector<float>{3, 4, 5, 6, 7}));
    EXPECT_EQ(ring.Read(out, 8), 0u);
}

}  // namespace
}  // namespace sky::test
