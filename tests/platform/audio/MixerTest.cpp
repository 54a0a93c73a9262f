/*
 * Exercises the mixer by itself: voices are created, given clips and parameters, and then moved on
 * either by pulling samples or by Advance, which runs the same timeline without output. Both ways
 * must agree on positions, ends and the music tap. Commands are posted and carried out by whoever
 * pulls, yet Status has to answer correctly before that happens, so several tests ask both before
 * and after a pull. The tests also cover exact sample values, limits on bad parameters, reuse of
 * voice slots, and a pulling thread running beside the posting one.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <numbers>
#include <string>
#include <thread>

#include "platform/audio/Mixer.h"
#include "support/AudioTestClips.h"

namespace sky {
namespace {

using test::ConstantClip;
using test::LeftRms;
using test::Peak;
using test::Pull;
using test::SineClip;

// Gives the frame after the last audible one in the left channel, or 0 if there is none. Silent
// gaps before that frame are counted as part of the sound.
int AudibleFrames(const std::vector<float>& out) {
    int last = -1;
    for (size_t i = 0; i < out.size(); i += Mixer::kChannels) {
        if (std::fabs(out[i]) > 1e-6f) last = static_cast<int>(i / Mixer::kChannels);
    }
    return last + 1;
}

class PitchTest : public ::testing::TestWithParam<float> {};

TEST_P(PitchTest, DurationIsTheClipLengthOverThePitch) {
    const float pitch = GetParam();
    const int clipFrames = 4800;
    Mixer mixer;
    const auto voice = mixer.CreateVoice();
    VoiceParams params;
    params.pitch = pitch;
    mixer.Play(voice, ConstantClip(clipFrames, 0.5f), params);
    // Three clip lengths leave room for the slowest pitch: at 0.5 the sound takes 9600 of the
    // 14400 frames, and the silence after it shows where it ended.
    const std::vector<float> out = Pull(mixer, 3 * clipFrames, 100);
    const double expected = clipFrames / pitch;
    EXPECT_NEAR(AudibleFrames(out), expected, 2.0);
    EXPECT_FALSE(mixer.Status(voice).playing);
}

TEST_P(PitchTest, SilentRunningEndsAtTheSameFrameAsMixing) {
    const float pitch = GetParam();
    const int clipFrames = 4800;
    // The voice ends at the first frame whose clip position reaches the clip's length. At pitch
    // 1.37, 4800 / 1.37 is 3503.6, so frame 3503 is still inside at 4799.1 and frame 3504 is past
    // the end.
    const int64_t expected = static_cast<int64_t>(std::ceil(clipFrames / pitch));
    Mixer mixer;
    const auto voice = mixer.CreateVoice();
    VoiceParams params;
    params.pitch = pitch;
    mixer.Play(voice, ConstantClip(clipFrames, 0.5f), params);
    // Two frames short of the end the voice must still play; at pitch 1.37 it then stands at 3502
    // * 1.37 = 4797.7 clip frames.
    mixer.Advance(expected - 2);
    EXPECT_TRUE(mixer.Status(voice).playing);
    EXPECT_NEAR(mixer.Status(voice).position,
                static_cast<double>(expected - 2) * pitch / Mixer::kSampleRate, 1e-9);
    mixer.Advance(2);
    EXPECT_FALSE(mixer.Status(voice).playing);
    EXPECT_EQ(mixer.Status(voice).position, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Pitches, PitchTest, ::testing::Values(0.5f, 1.0f, 2.0f, 1.37f));

TEST(MixerTest, VolumeBusAndMasterScaleTheAmplitude) {
    struct Case {
        float volume, bus, master;
    };
    for (const Case c : {Case{1.0f, 1.0f, 1.0f}, Case{0.5f, 1.0f, 1.0f}, Case{0.25f, 1.0f, 1.0f},
                         Case{1.0f, 0.5f, 0.5f}, Case{0.0f, 1.0f, 1.0f}}) {
        Mixer mixer;
        // The volumes are set before the voice starts, so the peak is not taken from a change in
        // progress.
        mixer.SetBusVolume(VoiceParams::Bus::Music, c.bus);
        mixer.SetMasterVolume(c.master);
        const auto voice = mixer.CreateVoice();
        VoiceParams params;
        params.volume = c.volume;
        params.bus = VoiceParams::Bus::Music;
        params.loop = true;
        // At 48 kHz, 250 Hz has 192 samples per period, so a sample falls right on the crest, and
        // 0.2 s holds 50 whole periods. The level of 0.8 stays below the limiter's ceiling, which
        // would otherwise spoil the product.
        mixer.Play(voice, SineClip(250.0f, 0.2f, 0.8f), params);
        const std::vector<float> out = Pull(mixer, 9600);
        EXPECT_NEAR(Peak(out), 0.8f * c.volume * c.bus * c.master, 1e-3f)
            << "volume " << c.volume << " bus " << c.bus << " master " << c.master;
    }
}

TEST(MixerTest, EffectsBusVolumeLeavesMusicAlone) {
    Mixer mixer;
    mixer.SetBusVolume(VoiceParams::Bus::Effects, 0.0f);
    const auto voice = mixer.CreateVoice();
    VoiceParams params;
    params.bus = VoiceParams::Bus::Music;
    mixer.Play(voice, ConstantClip(4800, 0.5f), params);
    EXPECT_NEAR(Peak(Pull(mixer, 1000)), 0.5f, 1e-6f);
}

TEST(MixerTest, VolumeChangesRampInsteadOfJumping) {
    Mixer mixer;
    const auto voice = mixer.CreateVoice();
    VoiceParams params;
    params.loop = true;
    mixer.Play(voice, ConstantClip(4800, 0.5f), params);
    // The voice first plays at full level, so that the fade below starts from 0.5.
    Pull(mixer, 512);
    params.volume = 0.0f;
    mixer.SetParams(voice, params);
    const std::vector<float> out = Pull(mixer, 512);
    // The index counts floats, so a step of 2 compares left samples of neighbouring frames, here 1
    // to 255. A step of at most 0.0025 means that the fade from 0.5 takes at least 200 frames, and
    // the last check wants it finished within the 512.
    for (size_t i = 2; i < 512; i += 2) {
        EXPECT_LE(std::fabs(out[i] - out[i - 2]), 0.5f / 200.0f) << "frame " << i / 2;
    }
    EXPECT_NEAR(out[out.size() - 2], 0.0f, 1e-6f);
}

TEST(MixerTest, LoopWrapsSeamlessly) {
    // 480 Hz fits 10 whole periods into the clip; at any pitch the looped output must be the
    // continuous tone, with no seam at the wrap.
    for (const float pitch : {1.0f, 0.73f, 1.9f}) {
        Mixer mixer;
        const auto voice = mixer.CreateVoice();
        VoiceParams params;
        params.loop = true;
        params.pitch = pitch;
        const float amplitude = 0.5f;
        const auto clip = SineClip(480.0f, 1000.0f / Mixer::kSampleRate, amplitude);
        mixer.Play(voice, clip, params);
        const int frames = 12000;
        // Blocks of 333 frames do not divide the 1000-frame clip, so the wraps fall at different
        // places within a block.
        const std::vector<float> out = Pull(mixer, frames, 333);
        float worst = 0.0f;
        for (int i = 0; i < frames; ++i) {
            // The expected tone is computed from the output frame alone and knows nothing of the
            // clip's end, so a repeated or skipped sample at a wrap would shift everything after
            // it.
            const double phase = 2.0 * std::numbers::pi * 480.0 * pitch * i / Mixer::kSampleRate;
            const float expected = amplitude * static_cast<float>(std::sin(phase));
            worst = std::max(worst, std::fabs(out[static_cast<size_t>(i) * 2] - expected));
        }
        EXPECT_LT(worst, 2e-3f) << "pitch " << pitch;
        EXPECT_TRUE(mixer.Status(voice).playing);
        EXPECT_LT(mixer.Status(voice).position, clip->length());
    }
}

TEST(MixerTest, PauseThenResumeContinuesAtTheSameSample) {
    const auto clip = SineClip(1234.0f, 0.5f);
    VoiceParams params;
    params.pitch = 1.3f;
    // The filter is on because it carries state from sample to sample; if a pause cleared or
    // advanced that state, the samples after it would differ.
    params.lowPass = true;
    params.cutoffHz = 2000.0f;

    Mixer reference;
    const auto refVoice = reference.CreateVoice();
    reference.Play(refVoice, clip, params);
    // The reference is pulled in the same blocks of 1000 as the paused run, so the pause is the
    // only difference between the two.
    const std::vector<float> expected = Pull(reference, 3000, 1000);

    Mixer mixer;
    const auto voice = mixer.CreateVoice();
    mixer.Play(voice, clip, params);
    std::vector<float> heard = Pull(mixer, 1000, 1000);
    mixer.Pause(voice);
    EXPECT_TRUE(mixer.Status(voice).paused);
    const std::vector<float> gap = Pull(mixer, 700, 350);
    EXPECT_EQ(Peak(gap), 0.0f);
    const Mixer::VoiceStatus paused = mixer.Status(voice);
    EXPECT_TRUE(paused.playing);
    EXPECT_TRUE(paused.paused);
    // The position counts clip frames: 1000 output frames at pitch 1.3 are 1300. The 700 frames
    // pulled during the pause do not add to it.
    EXPECT_NEAR(paused.position, 1000 * 1.3 / Mixer::kSampleRate, 1e-9);
    mixer.Resume(voice);
    const std::vector<float> rest = Pull(mixer, 2000, 1000);
    heard.insert(heard.end(), rest.begin(), rest.end());
    ASSERT_EQ(heard.size(), expected.size());
    for (size_t i = 0; i < heard.size(); ++i) {
        // Compared bit for bit, since a resumed voice has to repeat the same arithmetic as one
        // that was not paused.
        ASSERT_EQ(heard[i], expected[i]) << "sample " << i;
    }
}

TEST(MixerTest, StopIsSilentAndRewinds) {
    Mixer mixer;
    const auto voice = mixer.CreateVoice();
    VoiceParams params;
    params.loop = true;
    mixer.Play(voice, SineClip(440.0f, 0.5f), params);
    EXPECT_GT(Peak(Pull(mixer, 500)), 0.1f);
    mixer.Stop(voice);
    EXPECT_FALSE(mixer.Status(voice).playing);
    // Exactly zero from the first frame pulled after the stop: no fading tail is left over.
    EXPECT_EQ(Peak(Pull(mixer, 2000)), 0.0f);
    EXPECT_EQ(mixer.Status(voice).position, 0.0);
}

TEST(MixerTest, PlayAgainRestartsFromTheStart) {
    Mixer mixer;
    const auto voice = mixer.CreateVoice();
    mixer.Play(voice, SineClip(440.0f, 0.5f), VoiceParams{});
    mixer.Advance(4800);
    EXPECT_NEAR(mixer.Status(voice).position, 0.1, 1e-9);
    // Playing a voice that is already playing replaces its sound; the 0.1 s reached before must
    // not carry over, neither in the status now nor after the next 480 frames.
    mixer.Play(voice, SineClip(440.0f, 0.5f), VoiceParams{});
    EXPECT_EQ(mixer.Status(voice).position, 0.0);
    mixer.Advance(480);
    EXPECT_NEAR(mixer.Status(voice).position, 0.01, 1e-9);
}

TEST(MixerTest, SeekWrapsWhenLoopingAndEndsAOneShot) {
    Mixer mixer;
    const auto looped = mixer.CreateVoice();
    const auto once = mixer.CreateVoice();
    VoiceParams loop;
    loop.loop = true;
    mixer.Play(looped, SineClip(440.0f, 1.0f), loop);
    mixer.Play(once, SineClip(440.0f, 1.0f), VoiceParams{});
    // In a loop of 1 s, 2.25 wraps to 0.25. The one-shot is put 48 frames before its end, so the
    // 480 frames that follow finish it.
    mixer.Seek(looped, 2.25);
    mixer.Seek(once, 0.999);
    EXPECT_NEAR(mixer.Status(looped).position, 0.25, 1e-9);
    mixer.Advance(480);
    EXPECT_NEAR(mixer.Status(looped).position, 0.26, 1e-9);
    EXPECT_FALSE(mixer.Status(once).playing);
}

TEST(MixerTest, StatusAnswersBeforeThePullerHasRun) {
    Mixer mixer;
    const auto voice = mixer.CreateVoice();
    // Nothing pulls in this test, so each answer has to come from the commands posted so far,
    // including the start position of 0.5 s.
    mixer.Play(voice, SineClip(440.0f, 1.0f), VoiceParams{}, 0.5);
    EXPECT_TRUE(mixer.Status(voice).playing);
    EXPECT_EQ(mixer.Status(voice).position, 0.5);
    mixer.Pause(voice);
    EXPECT_TRUE(mixer.Status(voice).paused);
    mixer.Stop(voice);
    EXPECT_FALSE(mixer.Status(voice).playing);
    EXPECT_FALSE(mixer.Status(voice).paused);
}

// What the puller publishes once it has run: a voice leaving the mix for any reason reads so.
TEST(MixerTest, StatusAfterThePullerRanShowsEndsPausesAndStops) {
    struct Case {
        const char* what;
        bool loop;
        int pauseAt;  // frames; -1: never
        bool stop;    // after the pause
        bool playing;
        bool paused;
        double position;
    };
    // Each voice gets 1500 frames in all on a clip of 1000. The one-shot ends and reads 0, the
    // loop wraps to frame 500, and the pause at frame 300 holds there until a stop takes it back
    // to 0.
    const Case cases[] = {
        {"a one-shot that ended", false, -1, false, false, false, 0.0},
        {"a loop that wrapped", true, -1, false, true, false, 500.0 / Mixer::kSampleRate},
        {"a paused one-shot", false, 300, false, true, true, 300.0 / Mixer::kSampleRate},
        {"a stopped paused one-shot", false, 300, true, false, false, 0.0},
    };
    // Every case runs once through real mixing and once through Advance, and both must publish the
    // same status.
    for (const bool silent : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (silent ? ", advanced" : ", mixed"));
            Mixer mixer;
            const auto voice = mixer.CreateVoice();
            const auto other = mixer.CreateVoice();  // keeps the mix busy around the voice
            VoiceParams params;
            params.loop = c.loop;
            mixer.Play(voice, ConstantClip(1000, 0.5f), params);
            mixer.Play(other, ConstantClip(48000, 0.1f), VoiceParams{});
            const auto pull = [&](int frames) {
                if (silent) {
                    mixer.Advance(frames);
                } else {
                    Pull(mixer, frames, 100);
                }
            };
            int pulled = 0;
            if (c.pauseAt >= 0) {
                pull(c.pauseAt);
                pulled = c.pauseAt;
                mixer.Pause(voice);
                if (c.stop) mixer.Stop(voice);
            }
            // Completes the 1500 frames after the commands were posted, so the status read next
            // comes from a pull that has carried them out.
            pull(1500 - pulled);
            const Mixer::VoiceStatus s = mixer.Status(voice);
            EXPECT_EQ(s.playing, c.playing);
            EXPECT_EQ(s.paused, c.paused);
            EXPECT_DOUBLE_EQ(s.position, c.position);
            EXPECT_TRUE(mixer.Status(other).playing);
        }
    }
}

// The tap takes the music alone: the same samples with or without effects around it, whatever
// the pulled blocks, heard or not, also for a one-shot that ends inside a block.
TEST(MixerTest, TheMusicTapGetsTheSameSamplesWhateverElsePlays) {
    const auto tapOf = [](bool withEffects, int block, bool silent) {
        Mixer mixer;
        // The tap has to be open before anything is pulled, as it is read only once at the end.
        EXPECT_TRUE(mixer.musicTap().Open());
        VoiceParams music;
        music.bus = VoiceParams::Bus::Music;
        VoiceParams effect;
        effect.pan = -0.5f;
        const auto play = [&](const std::shared_ptr<const AudioClip>& clip,
                              const VoiceParams& params) {
            const auto voice = mixer.CreateVoice();
            mixer.Play(voice, clip, params);
            return voice;
        };
        // Effects are started before, between and after the music voices, and one of them is
        // paused, so the music sits among other voices in different states.
        if (withEffects) play(ConstantClip(300, 0.2f), effect);
        music.loop = true;
        play(SineClip(330.0f, 0.1f), music);
        if (withEffects) mixer.Pause(play(SineClip(880.0f, 1.0f), effect));
        music.loop = false;
        music.volume = 0.7f;
        // At 700 frames this one-shot ends inside a block for each size used: with 256, it stops
        // 188 frames into the third block.
        play(ConstantClip(700, 0.3f), music);
        if (withEffects) play(SineClip(550.0f, 1.0f), effect);
        constexpr int kFrames = 4096;
        for (int done = 0; done < kFrames; done += block) {
            if (silent) {
                mixer.Advance(block);
            } else {
                Pull(mixer, block, block);
            }
        }
        std::vector<float> tapped(kFrames);
        // Read tells how many samples it delivered; cutting the buffer to that count makes the
        // comparisons cover length as well as content.
        tapped.resize(mixer.musicTap().Read(tapped.data(), tapped.size()));
        return tapped;
    };
    const std::vector<float> alone = tapOf(false, 256, false);
    // 4096 frames give 2048 samples, one for every two frames. The size is checked first, because
    // empty results would make all the comparisons below pass.
    ASSERT_EQ(alone.size(), 2048u);
    EXPECT_EQ(tapOf(true, 256, false), alone);
    EXPECT_EQ(tapOf(true, 1024, false), alone);
    // Advance must feed the tap just as mixing does, or music played without a device would bring
    // no samples to it.
    EXPECT_EQ(tapOf(true, 1024, true), alone);
    EXPECT_EQ(tapOf(false, 512, true), alone);
}

TEST(MixerTest, EmptyClipAndReleasedVoicesStaySilent) {
    Mixer mixer;
    auto voice = mixer.CreateVoice();
    // A clip without frames has nothing to play, so the voice does not count as playing even right
    // after Play.
    mixer.Play(voice, ConstantClip(0, 0.0f), VoiceParams{});
    EXPECT_FALSE(mixer.Status(voice).playing);
    mixer.Play(voice, ConstantClip(4800, 0.5f), VoiceParams{});
    // Releasing a voice that still plays silences it and also clears the caller's id, so it cannot
    // be used by mistake afterwards.
    mixer.ReleaseVoice(voice);
    EXPECT_FALSE(voice.valid());
    EXPECT_EQ(Peak(Pull(mixer, 1000)), 0.0f);
}

TEST(MixerTest, AReusedSlotDoesNotReportItsFormerVoice) {
    Mixer mixer(1);
    auto first = mixer.CreateVoice();
    mixer.Play(first, ConstantClip(48000, 0.5f), VoiceParams{});
    // Lets the puller publish the first voice as playing, so there is an old status in the slot
    // that the second voice must not inherit.
    mixer.Advance(100);
    mixer.ReleaseVoice(first);
    const auto second = mixer.CreateVoice();
    ASSERT_TRUE(second.valid());
    EXPECT_FALSE(mixer.Status(second).playing);
    EXPECT_FALSE(mixer.CreateVoice().valid());  // the only slot is held
    // Asked again after a pull, because the status then comes from what the puller publishes for
    // the slot.
    mixer.Advance(100);
    EXPECT_FALSE(mixer.Status(second).playing);
    EXPECT_FALSE(mixer.Status(first).playing);  // stale ids read as silent
}

TEST(MixerTest, AFullCommandQueueIsDrainedWhenNoThreadPulls) {
    // Room for 4 voices and 8 commands. The 100 plays below overflow the queue many times, and
    // with no thread to empty it the posting side has to do so itself.
    Mixer mixer(4, 8);
    const auto voice = mixer.CreateVoice();
    for (int i = 0; i < 100; ++i) {
        VoiceParams params;
        params.volume = i / 100.0f;
        mixer.Play(voice, ConstantClip(4800, 0.5f), params);
    }
    EXPECT_TRUE(mixer.Status(voice).playing);
    // The last command must win: its volume is 0.99, so the peak is 0.495. Had plays been dropped
    // when the queue was full, an earlier volume would show.
    EXPECT_NEAR(Peak(Pull(mixer, 256)), 0.5f * 0.99f, 1e-4f);
}

TEST(MixerTest, OutOfRangeParametersAreClamped) {
    Mixer mixer;
    const auto voice = mixer.CreateVoice();
    VoiceParams params;
    // The volume of 7 is cut to 1, and a pitch that is not a number is taken as 1, which the
    // position confirms: 1000 frames pulled are 1000 clip frames.
    params.volume = 7.0f;
    params.pitch = std::nanf("");
    params.loop = true;
    mixer.Play(voice, ConstantClip(4800, 0.5f), params);
    EXPECT_NEAR(Peak(Pull(mixer, 1000)), 0.5f, 1e-6f);
    EXPECT_NEAR(mixer.Status(voice).position, 1000.0 / Mixer::kSampleRate, 1e-9);
}

TEST(MixerTest, LoudSumsAreHeldAtTheCeilingBelowFullScale) {
    Mixer mixer;
    for (int i = 0; i < 8; ++i) {
        const auto voice = mixer.CreateVoice();
        VoiceParams params;
        // The eight voices give three left, three centre and two right. The left channel would add
        // up to about 3 * 0.9 * 1.414 + 3 * 0.9 = 6.5, far over full scale.
        params.pan = i % 3 - 1.0f;  // hard left, centre, hard right
        mixer.Play(voice, ConstantClip(4800, 0.9f), params);
    }
    const float peak = Peak(Pull(mixer, 1000));
    const float ceiling = std::pow(10.0f, Mixer::kCeilingDb / 20.0f);
    EXPECT_LE(Mixer::kCeilingDb, -1.0f) << "at least 1 dB of headroom";
    EXPECT_LE(peak, ceiling);
    // The lower bound matters as well: a mixer that turned everything down too far would satisfy
    // the upper one.
    EXPECT_GT(peak, ceiling * 0.99f) << "held at the ceiling, not far below it";
}

// A tone and the range its level may change by through the filter, in dB against the same tone
// unfiltered.
struct FilterCase {
    float toneHz;
    double minDb;
    double maxDb;
};

class LowPassTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(LowPassTest, GainAt1500HzCutoff) {
    const FilterCase c = GetParam();
    const auto clip = SineClip(c.toneHz, 1.0f);
    VoiceParams params;
    params.loop = true;
    // Two mixers play the same clip with the same settings apart from the filter, so their ratio
    // is the filter's gain alone, whatever else the mixer does to the level.
    Mixer plain;
    plain.Play(plain.CreateVoice(), clip, params);
    params.lowPass = true;
    params.cutoffHz = 1500.0f;
    Mixer filtered;
    filtered.Play(filtered.CreateVoice(), clip, params);
    // The first 0.1 s is left out of both levels, so the filter's start does not count.
    const size_t settle = 4800;
    const double db = 20.0 * std::log10(LeftRms(Pull(filtered, 24000), settle) /
                                        LeftRms(Pull(plain, 24000), settle));
    EXPECT_GE(db, c.minDb) << c.toneHz << " Hz";
    EXPECT_LE(db, c.maxDb) << c.toneHz << " Hz";
}

// The 10 kHz tone must lose at least 12 dB, with -200 standing for no real lower limit. The 200 Hz
// tone, well below the cutoff, may change by 1 dB at most.
INSTANTIATE_TEST_SUITE_P(Tones, LowPassTest,
                         ::testing::Values(FilterCase{10000.0f, -200.0, -12.0},
                                           FilterCase{200.0f, -1.0, 1.0}));

TEST(MixerTest, APullingThreadAndThePostingThreadDoNotRace) {
    Mixer mixer(64, 64);
    // Set before the puller starts, so the posting side knows from its first command that another
    // thread does the pulling.
    mixer.SetPulledByAudioThread(true);
    std::atomic<bool> running{true};
    std::thread puller([&] {
        std::vector<float> block(128 * Mixer::kChannels);
        while (running.load()) mixer.Mix(block.data(), 128);
    });
    const auto clip = ConstantClip(2000, 0.25f);
    std::vector<Mixer::VoiceId> voices;
    for (int i = 0; i < 32; ++i) voices.push_back(mixer.CreateVoice());
    for (int round = 0; round < 2000; ++round) {
        const auto& voice = voices[static_cast<size_t>(round) % voices.size()];
        VoiceParams params;
        // Pitches run from 0.5 to 2 in steps of 0.25, so clips end after differing numbers of
        // frames while commands are being posted.
        params.pitch = 0.5f + static_cast<float>(round % 7) * 0.25f;
        switch (round % 4) {
            case 0:
                mixer.Play(voice, clip, params);
                break;
            case 1:
                mixer.SetParams(voice, params);
                break;
            case 2:
                mixer.Pause(voice);
                break;
            case 3:
                mixer.Resume(voice);
                break;
        }
        const Mixer::VoiceStatus s = mixer.Status(voice);
        // The status is read while the puller may be publishing; a torn or mixed-up value would
        // most likely fall outside the clip.
        ASSERT_GE(s.position, 0.0);
        ASSERT_LE(s.position, clip->length());
    }
    for (auto& voice : voices) mixer.Stop(voice);
    // Once the puller has caught up, every voice reports what was asked last.
    for (int tries = 0; tries < 1000; ++tries) {
        bool anyPlaying = false;
        for (const auto& voice : voices) anyPlaying = anyPlaying || mixer.Status(voice).playing;
        if (!anyPlaying) break;
        std::this_thread::yield();
    }
    running.store(false);
    // The thread uses the mixer by reference, so it has to finish before the mixer goes out of
    // scope.
    puller.join();
    for (const auto& voice : voices) EXPECT_FALSE(mixer.Status(voice).playing);
}

}  // namespace
}  // namespace sky
