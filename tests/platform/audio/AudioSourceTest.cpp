/*
 * Drives audio sources through whole frames with no device, so clip time follows the frame steps
 * and the numbers are exact. A source's fields are plain values that reach the mixer when it is
 * played or when a frame ends, which is why many tests change a field, step the world and then
 * look at time or pulled samples. Tests of loudness pull the mixer directly, and that moves the
 * sound on just as a step does. The last tests follow the volume settings between the module, the
 * mixer and the preferences.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioLowPassFilter.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "support/AudioTestClips.h"
#include "support/TestContent.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

using test::LeftRms;
using test::Pull;
using test::SineClip;

class AudioSourceTest : public ::testing::Test {
  protected:
    // Autoplay is off unless asked for, so a test's own Play starts the sound. The fields are set
    // after the component was added to an active object. The scene object owns the returned
    // source, so the pointer ends with that object.
    AudioSource* AddSource(const std::string& name, std::shared_ptr<const AudioClip> clip,
                           bool playOnAwake = false) {
        SceneObject* object = world.Create(name);
        auto* source = object->AddComponent<AudioSource>();
        source->playOnAwake = playOnAwake;
        source->clip = std::move(clip);
        return source;
    }

    test::TestWorld world;  // 1/60 s frames: 800 samples each
};

TEST_F(AudioSourceTest, WithoutADevicePlayingStillTakesTheClipsLength) {
    AudioSource* source = AddSource("Beep", SineClip(440.0f, 0.5f));
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    // Two runs of 15 frames: 0.25 s is halfway, 0.5 s is the clip's end, where the position goes
    // back to 0.
    world.Step(15);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.25f, 1e-4f);
    world.Step(15);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_TRUE(AudioModule::Of(world.engine()).silent());
}

TEST_F(AudioSourceTest, PitchChangesReachTheSoundAtTheEndOfTheFrame) {
    AudioSource* source = AddSource("Beep", SineClip(440.0f, 2.0f));
    source->Play();
    world.Step(6);
    source->pitch = 2.0f;
    world.Step(6);
    // 6 frames at pitch 1 give 0.1 s and 6 at pitch 2 give 0.2 s, so the new pitch already counts
    // for the whole first frame after it was set.
    EXPECT_NEAR(source->time(), 0.1f + 0.2f, 1e-4f);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnActivationAndDeactivationStops) {
    AudioSource* source = AddSource("Music", SineClip(440.0f, 2.0f));
    // The source was added to an active object with autoplay off, so the object is switched off
    // and on again to give the flag an activation to act on.
    source->sceneObject().SetActive(false);
    source->playOnAwake = true;
    source->sceneObject().SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    world.Step(3);
    source->sceneObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, AnInactiveOrDisabledSourceDoesNotPlay) {
    AudioSource* source = AddSource("Off", SineClip(440.0f, 1.0f));
    source->SetEnabled(false);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(world.log().Count(Log::Level::Warning, "not active and enabled"), 1);
    source->SetEnabled(true);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndStillCountsAsPlaying) {
    AudioSource* source = AddSource("Beep", SineClip(440.0f, 1.0f));
    source->Play();
    // 12 frames reach 0.2 s, the 30 paused frames add nothing, and 6 more after the release reach
    // 0.3 s.
    world.Step(12);
    source->Pause();
    world.Step(30);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    EXPECT_NEAR(source->time(), 0.2f, 1e-4f);
    source->UnPause();
    world.Step(6);
    EXPECT_FALSE(source->isPaused());
    EXPECT_NEAR(source->time(), 0.3f, 1e-4f);
}

TEST_F(AudioSourceTest, SetTimeSeeksOrSetsWhereTheNextPlayStarts) {
    AudioSource* source = AddSource("Beep", SineClip(440.0f, 1.0f));
    // Before Play, the time is kept as the starting point of the next Play. While playing it is a
    // seek, and neither survives a Stop: the last Play starts from 0.
    source->SetTime(0.5f);
    EXPECT_EQ(source->time(), 0.5f);
    source->Play();
    EXPECT_EQ(source->time(), 0.5f);
    world.Step(6);
    EXPECT_NEAR(source->time(), 0.6f, 1e-4f);
    source->SetTime(0.25f);
    EXPECT_NEAR(source->time(), 0.25f, 1e-6f);
    source->Stop();
    source->Play();
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, ALoopingSourcePlaysUntilStopped) {
    AudioSource* source = AddSource("Loop", SineClip(440.0f, 0.25f));
    source->loop = true;
    source->Play();
    world.Step(60);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_LT(source->time(), 0.25f);
    source->loop = false;
    // With looping off, at most one pass of 0.25 s remains, which is 15 frames; the 16th leaves
    // room for rounding.
    world.Step(16);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ChangingTheClipWhilePlayingStops) {
    AudioSource* source = AddSource("Beep", SineClip(440.0f, 1.0f));
    source->Play();
    source->clip = SineClip(220.0f, 1.0f);
    // The swapped clip is noticed during the frame. The sound stops instead of carrying on with
    // the new clip, and needs a new Play.
    world.Step();
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, TheLowPassFilterOnTheObjectShapesTheSound) {
    AudioSource* source = AddSource("Hiss", SineClip(10000.0f, 1.0f));
    source->loop = true;
    auto* filter = source->sceneObject().AddComponent<AudioLowPassFilter>();
    filter->cutoffFrequency = 1500.0f;
    source->Play();
    Mixer& mixer = AudioModule::Of(world.engine()).mixer();
    // No frame has run since Play, so the filter must have been sent along with it. The first 2400
    // of the 4800 frames are left out of the level, as the filter is still settling there.
    const double filtered = LeftRms(Pull(mixer, 4800), 2400);
    filter->SetEnabled(false);
    // Without this step the mixer would still use the old filter state, since the switch is only a
    // field until the frame ends.
    world.Step();
    const double open = LeftRms(Pull(mixer, 4800), 2400);
    EXPECT_LT(filtered, open * 0.25);
    filter->SetEnabled(true);
    // A cutoff well above the 10 kHz tone lets it through almost whole, so an enabled filter comes
    // close to the open level.
    filter->cutoffFrequency = 20000.0f;
    world.Step();
    EXPECT_GT(LeftRms(Pull(mixer, 4800), 2400), open * 0.8);
}

TEST_F(AudioSourceTest, AFilterAddedOrRemovedWhilePlayingTakesEffectAtTheEndOfTheFrame) {
    AudioSource* source = AddSource("Hiss", SineClip(10000.0f, 1.0f));
    source->loop = true;
    source->Play();
    Mixer& mixer = AudioModule::Of(world.engine()).mixer();
    const double open = LeftRms(Pull(mixer, 4800), 2400);
    auto* filter = source->sceneObject().AddComponent<AudioLowPassFilter>();
    filter->cutoffFrequency = 1500.0f;
    world.Step();
    EXPECT_LT(LeftRms(Pull(mixer, 4800), 2400), open * 0.25);
    world.engine().DestroyImmediate(filter);
    world.Step();
    EXPECT_GT(LeftRms(Pull(mixer, 4800), 2400), open * 0.8);
}

TEST_F(AudioSourceTest, ASourcePlayedAgainAfterItEndedStillTakesChanges) {
    AudioSource* source = AddSource("Beep", SineClip(440.0f, 0.1f));
    source->Play();
    // 12 frames are 0.2 s, twice the clip, so the first sound has ended. The second must take the
    // pitch change too: 0.1 s at pitch 2 is 0.2 s of clip, where a lost change would give 0.1 s.
    world.Step(12);
    ASSERT_FALSE(source->isPlaying());
    source->clip = SineClip(440.0f, 2.0f);
    source->Play();
    source->pitch = 2.0f;
    world.Step(6);
    EXPECT_NEAR(source->time(), 0.2f, 1e-4f);
}

TEST_F(AudioSourceTest, HeldChangesAreSentAgainWhenItOrTheListenerMovesOrItIsReleased) {
    SceneObject* ears = world.Create("Ears");
    ears->AddComponent<AudioListener>();
    // The clip is far longer than the cases play in total, so the position does not wrap and
    // differences of time() stay valid.
    AudioSource* source = AddSource("Hum", SineClip(440.0f, 60.0f));
    source->loop = true;
    source->Play();
    source->HoldChanges();
    world.Step();  // the hold starts after this frame's changes went out
    // Each change below is a broken promise, so it shows whether the fields were sent.
    struct Case {
        const char* name;
        std::function<void()> act;
        bool sent;
    };
    // The cases run in order and build on each other: the fourth keeps the listener at x = 2 from
    // the third, so only its height changes. Height does not affect panning, so it does not cause
    // a send.
    const Case cases[] = {
        {"held", [] {}, false},
        {"the source moved",
         [&] {
             source->transform().SetPosition({1, 0, 0});
         },
         true},
        {"the listener moved sideways",
         [&] {
             ears->transform().SetPosition({2, 0, 0});
         },
         true},
        {"the listener moved up",
         [&] {
             ears->transform().SetPosition({2, 5, 0});
         },
         false},
        {"released", [&] { source->ReleaseChanges(); }, true},
    };
    float pitch = 1.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float before = source->time();
        const float sentPitch = source->pitch;
        // Every case asks for a pitch not used before, so old and new can be told apart. The first
        // asks for 1.5 but stays at 1.0 and moves 0.2 s in 12 frames; the second asks for 2.0,
        // gets it and moves 0.4 s.
        source->pitch = pitch += 0.5f;
        c.act();
        world.Step(6);
        world.Step(6);  // the pitch sent at the end of the first frame holds for the rest
        const float expected = c.sent ? pitch : sentPitch;
        EXPECT_NEAR(source->time() - before, 12.0f / 60.0f * expected, 0.02f);
        // Puts the field back to what the mixer really plays, because the next case reads it as
        // the pitch last sent.
        if (!c.sent) source->pitch = sentPitch;
        // The next case must begin under a hold, whatever this one did to it.
        source->HoldChanges();
    }
}

TEST_F(AudioSourceTest, VoicesComeBackWhenSourcesAreDestroyed) {
    const auto clip = SineClip(440.0f, 1.0f);
    // The count must stay above the mixer's number of voices, or the test would pass even if none
    // came back. No frame runs in the loop, so each voice has to be free as soon as its object is
    // destroyed.
    for (int i = 0; i < 1500; ++i) {
        AudioSource* source = AddSource("Shot", clip);
        source->Play();
        world.engine().DestroyImmediate(&source->sceneObject());
    }
    AudioSource* last = AddSource("Last", clip);
    last->Play();
    EXPECT_TRUE(last->isPlaying());
    EXPECT_EQ(world.log().Count(Log::Level::Warning, "voices are in use"), 0);
}

TEST_F(AudioSourceTest, ACloneStartsSilentWithTheSameFields) {
    AudioSource* source = AddSource("Beep", SineClip(440.0f, 1.0f));
    source->pitch = 1.5f;
    source->Play();
    SceneObject* copy = world.engine().Instantiate(source->sceneObject());
    auto* cloned = copy->GetComponent<AudioSource>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_FALSE(cloned->isPlaying());
    EXPECT_EQ(cloned->pitch, 1.5f);
    // The clone shares the clip by pointer. Only the playing state is left behind, so both can
    // then play side by side.
    EXPECT_EQ(cloned->clip, source->clip);
    cloned->Play();
    world.Step();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(cloned->isPlaying());
}

TEST_F(AudioSourceTest, SettingsSetTheBusAndMasterVolumes) {
    AudioModule& module = AudioModule::Of(world.engine());
    // The order is master, music, effects. The effects volume of 2 is cut to 1, both in the mixer
    // and in what settings() returns.
    module.SetSettings({0.5f, 0.25f, 2.0f});
    EXPECT_EQ(module.mixer().masterVolume(), 0.5f);
    EXPECT_EQ(module.mixer().busVolume(VoiceParams::Bus::Music), 0.25f);
    EXPECT_EQ(module.mixer().busVolume(VoiceParams::Bus::Effects), 1.0f);
    EXPECT_EQ(module.settings(), (AudioSettings{0.5f, 0.25f, 1.0f}));
}

TEST_F(AudioSourceTest, SettingsLiveInThePreferences) {
    ContentModule& content = test::AddTestContent(world);
    PreferencesStore& preferences = content.preferences();
    preferences.SetFloat(AudioSettings::kMusicKey, 0.3f);
    // Stored values may be unusable: text in place of a number reads as the default of 1, and the
    // master volume of -4 is raised to 0.
    preferences.SetString(AudioSettings::kEffectsKey, "loud");
    preferences.SetFloat(AudioSettings::kMasterKey, -4.0f);
    AudioModule& module = AudioModule::Of(world.engine());
    EXPECT_EQ(module.settings(), (AudioSettings{0.0f, 0.3f, 1.0f}));

    // This direction needs no frame: the new volumes are in the preferences as soon as the call
    // returns.
    module.SetSettings({0.8f, 0.6f, 0.4f});
    EXPECT_EQ(preferences.GetFloat(AudioSettings::kMasterKey), 0.8f);
    EXPECT_EQ(preferences.GetFloat(AudioSettings::kMusicKey), 0.6f);
    EXPECT_EQ(preferences.GetFloat(AudioSettings::kEffectsKey), 0.4f);

    // A change made straight to the preferences is heard from the end of the frame.
    preferences.SetFloat(AudioSettings::kMusicKey, 0.1f);
    world.Step();
    EXPECT_EQ(module.mixer().busVolume(VoiceParams::Bus::Music), 0.1f);
}

TEST_F(AudioSourceTest, StoredVolumesHoldFromTheFirstSound) {
    ContentModule& content = test::AddTestContent(world);
    content.preferences().SetFloat(AudioSettings::kMusicKey, 0.0f);
    AudioSource* music = AddSource("Music", SineClip(440.0f, 1.0f));
    music->bus = AudioSource::Bus::Music;
    music->Play();
    // No frame runs between Play and the pull, so the stored volume of 0 must already hold for the
    // first sample; one loud block would show as a peak above 0.
    EXPECT_EQ(test::Peak(Pull(AudioModule::Of(world.engine()).mixer(), 1000)), 0.0f);
}

}  // namespace
}  // namespace sky
