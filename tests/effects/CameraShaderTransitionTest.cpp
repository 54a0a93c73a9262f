/*
 * Checks the timing, callbacks and camera switching of the screen transitions, and the parameters
 * their passes hand to the shaders. The transition tests step a simulated world: the first frame
 * puts a transition in its starting state, then Show or Hide moves the ratio towards 1 or 0 over a
 * whole number of frames and ends with a callback. The last two tests run no frames; they fill the
 * fields, call BeforePass by hand and read the parameters or logo colour it produced.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "effects/CameraShaderTransition.h"
#include "effects/CameraShaderTransitonShutter.h"
#include "effects/CameraShaderTransitonShutterWithLogo.h"
#include "effects/CameraShaderTransitonWheel.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "support/Authoring.h"
#include "support/TestWorld.h"

namespace skystack {
namespace {

class CameraShaderTransitionTest : public ::testing::Test {
  protected:
    /// A shutter on its own camera, past its first frame (clear, camera off).
    CameraShaderTransition& MakeTransition(const char* name = "Transition") {
        // Only wires the parts together; no frame has run when it returns. Each test steps the
        // world itself, which leaves room to switch the camera on or set the scene-change flag
        // before the first frame.
        sky::SceneObject* object = world.Create(name);
        auto* camera = object->AddComponent<sky::Camera>();
        auto* transition = object->AddComponent<CameraShaderTransitonShutter>();
        transition->targetCamera = camera;
        return *transition;
    }
    static sky::Camera& CameraOf(const CameraShaderTransition& transition) {
        return *transition.targetCamera.Get();
    }
    /// Steps until `done` is set; the number of frames it took, or -1 after `limit`.
    int FramesUntil(const bool& done, int limit = 200) {
        // The flag is checked before stepping, so one already set gives 0, and it is held by
        // reference because the callback changes it during a Step.
        for (int frames = 0; frames <= limit; ++frames) {
            if (done) return frames;
            world.Step();
        }
        return -1;
    }

    sky::test::TestWorld world;
};

// Each case runs in a world of its own, so the target frame rate of one does not leak.
TEST(CameraShaderTransitionChange, TakesAFixedNumberOfFrames) {
    struct Case {
        const char* what;
        float from;
        bool show;
        int targetFrameRate;
        int frames;
    };
    // A target of 60 fps doubles the full way from 15 frames to 30. Half the way would be 7.5
    // frames and takes 8, and with no distance left the callback comes without a frame.
    const Case cases[] = {
        {"hide from 1, no target rate", 1.0f, false, -1, 15},
        {"show from 0, no target rate", 0.0f, true, -1, 15},
        {"hide from 1 at 60 fps", 1.0f, false, 60, 30},
        {"show from 0.5", 0.5f, true, -1, 8},
        {"show when already covered", 1.0f, true, -1, 0},
        {"hide when already clear", 0.0f, false, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sky::test::TestWorld fresh;
        sky::SceneObject* object = fresh.Create("Transition");
        auto* camera = object->AddComponent<sky::Camera>();
        auto* transition = object->AddComponent<CameraShaderTransitonShutter>();
        transition->targetCamera = camera;
        fresh.Step();
        sky::Time::SetTargetFrameRate(c.targetFrameRate);
        // Set after the first frame, which puts the transition in its starting state, and before
        // the change begins, as the change starts from the ratio it finds.
        transition->ratio = c.from;
        int calls = 0;
        const auto callback = [&calls] { ++calls; };
        c.show ? transition->Show(callback) : transition->Hide(callback);
        int frames = 0;
        // A change with nothing to do calls back inside Show or Hide, so the loop is skipped and
        // frames stays 0. The limit of 100 turns a missing callback into a failed count instead of
        // an endless loop.
        while (calls == 0 && frames < 100) {
            fresh.Step();
            ++frames;
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(transition->ratio, c.show ? 1.0f : 0.0f);
        EXPECT_EQ(camera->enabled(), c.show);
        fresh.Step(5);
        EXPECT_EQ(calls, 1) << "called back once only";
    }
}

TEST_F(CameraShaderTransitionTest, ShowStartsAtTheCurrentRatioAndEndsExactlyCovered) {
    CameraShaderTransition& transition = MakeTransition();
    world.Step();
    std::vector<float> steps;
    bool done = false;
    transition.Show([&done] { done = true; });
    while (!done) {
        // Recorded before each frame, so entry i is the ratio after i frames, and the final value
        // reached in the 15th is not in the list.
        steps.push_back(transition.ratio);
        world.Step();
    }
    ASSERT_EQ(steps.size(), 15u);
    EXPECT_EQ(steps.front(), 0.0f) << "the first step blends by t = 0";
    // Two frames are still to come after this entry, yet the ratio is already within 0.0001 of 1;
    // even steps would have reached only 13/15, about 0.87.
    EXPECT_NEAR(steps[13], 1.0f, 1e-4f);
    EXPECT_NEAR(steps[14], 1.0f, 1e-4f);
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_GE(steps[i], steps[i - 1]);
    EXPECT_TRUE(CameraOf(transition).enabled());
}

TEST_F(CameraShaderTransitionTest, CameraIsOnOnlyWhileTheScreenIsCovered) {
    CameraShaderTransition& transition = MakeTransition();
    // Switched on by hand, so that finding it off after the first frame shows the transition did
    // it.
    CameraOf(transition).SetEnabled(true);
    world.Step();
    EXPECT_FALSE(CameraOf(transition).enabled()) << "a transition starts with its camera off";
    EXPECT_EQ(transition.ratio, 0.0f);
    transition.UpdateCameraToRatio(0.01f);
    EXPECT_TRUE(CameraOf(transition).enabled());
    transition.UpdateCameraToRatio(0.0f);
    EXPECT_FALSE(CameraOf(transition).enabled());

    transition.targetCamera = nullptr;
    bool done = false;
    transition.Show([&done] { done = true; });
    EXPECT_EQ(FramesUntil(done), 15) << "without a camera the ratio still moves and calls back";
}

TEST_F(CameraShaderTransitionTest, OnlyTheFirstTransitionToStartAfterASceneChangeOpensCovered) {
    // The flag is shared by all transitions. The first one to start takes it, opens at ratio 1 and
    // clears it, so the second finds it false and starts clear in the same frame.
    CameraShaderTransition::DO_IN_TRANSITION() = true;
    CameraShaderTransition& first = MakeTransition("First");
    CameraShaderTransition& second = MakeTransition("Second");
    world.Step();
    EXPECT_FALSE(CameraShaderTransition::DO_IN_TRANSITION());
    EXPECT_EQ(first.ratio, 1.0f);
    EXPECT_TRUE(CameraOf(first).enabled());
    EXPECT_EQ(second.ratio, 0.0f);
    EXPECT_FALSE(CameraOf(second).enabled());
    world.Step(15);
    EXPECT_EQ(first.ratio, 0.0f) << "the covered one opens by itself";
    EXPECT_FALSE(CameraOf(first).enabled());
}

TEST_F(CameraShaderTransitionTest, AStoppedTransitionNeverCallsBack) {
    CameraShaderTransition& transition = MakeTransition();
    world.Step();
    bool done = false;
    transition.Show([&done] { done = true; });
    world.Step(3);
    // Three of the 15 frames have run; the 30 that follow would be ample for the rest if the
    // change went on while its object is inactive.
    transition.sceneObject().SetActive(false);
    world.Step(30);
    EXPECT_FALSE(done);
}

TEST_F(CameraShaderTransitionTest, TwoChangesBothRunAndTheLastToEndDecides) {
    CameraShaderTransition& transition = MakeTransition();
    world.Step();
    transition.ratio = 0.5f;
    int shown = 0, hidden = 0;
    transition.Show([&shown] { ++shown; });  // 8 steps from 0.5
    transition.Hide([&hidden] { ++hidden; });
    world.Step(40);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
    // Both take 8 steps from 0.5 and end in the same frame; the hide, started second, resumes
    // second and sets the final ratio.
    EXPECT_EQ(transition.ratio, 0.0f);
}

TEST_F(CameraShaderTransitionTest, EveryVariantSetsItsParametersByName) {
    sky::SceneObject* object = world.Create("Passes");
    auto* shutter = object->AddComponent<CameraShaderTransitonShutter>();
    shutter->ratio = 0.25f;
    shutter->backgroundColor = sky::Color{0.1f, 0.2f, 0.3f, 1.0f};
    shutter->fadeToBackgroundColour = 1;
    auto* wheel = object->AddComponent<CameraShaderTransitonWheel>();
    wheel->ratio = 0.75f;
    wheel->numberOfSections = 5;
    wheel->fadeToBackgroundColour = 2;

    const auto param = [](const sky::CameraPass& pass,
                          const char* name) -> const sky::ShaderParam* {
        for (const sky::ShaderParam& p : pass.params()) {
            if (p.name == name) return &p;
        }
        return nullptr;
    };
    for (sky::CameraPass* pass : std::vector<sky::CameraPass*>{shutter, wheel}) {
        EXPECT_TRUE(pass->BeforePass());
    }
    ASSERT_NE(param(*shutter, "ratio"), nullptr);
    EXPECT_EQ(param(*shutter, "ratio")->floatValue, 0.25f);
    // The parameter is backgroundColour although the field is backgroundColor. The lookup compares
    // exact strings, so renaming the field must not carry over to the parameter.
    ASSERT_NE(param(*shutter, "backgroundColour"), nullptr);
    EXPECT_EQ(param(*shutter, "backgroundColour")->colorValue, shutter->backgroundColor);
    ASSERT_NE(param(*shutter, "fadeToBackgroundColour"), nullptr);
    EXPECT_EQ(param(*shutter, "fadeToBackgroundColour")->intValue, 1);
    EXPECT_EQ(param(*shutter, "numberOfSections"), nullptr);
    ASSERT_NE(param(*wheel, "numberOfSections"), nullptr);
    EXPECT_EQ(param(*wheel, "numberOfSections")->intValue, 5);
    EXPECT_EQ(param(*wheel, "fadeToBackgroundColour")->intValue, 2);
    EXPECT_EQ(param(*wheel, "ratio")->floatValue, 0.75f);
}

TEST_F(CameraShaderTransitionTest, TheLogoTakesItsColourFromTheCoverage) {
    sky::SceneObject* object = world.Create("Shutter");
    auto* logo = world.Create("Logo", object)->AddComponent<sky::SpriteRenderer>();
    auto* shutter = object->AddComponent<CameraShaderTransitonShutterWithLogo>();
    sky::test::Author(*shutter)
        .Ref("_logo", logo)
        .Set("_colorStart", {1.0, 0.0, 0.0, 0.0})
        .Set("_colorEnd", {0.0, 0.0, 1.0, 1.0});
    struct Case {
        float ratio;
        sky::Color expected;
    };
    // The blend covers alpha too: at 0.5 red falls from 1 to 0.5 while blue and alpha rise from 0
    // to 0.5. A ratio of 1.5 is held at the end colour instead of running past it.
    for (const Case& c :
         {Case{0.0f, {1.0f, 0.0f, 0.0f, 0.0f}}, Case{1.0f, {0.0f, 0.0f, 1.0f, 1.0f}},
          Case{0.5f, {0.5f, 0.0f, 0.5f, 0.5f}}, Case{1.5f, {0.0f, 0.0f, 1.0f, 1.0f}}}) {
        shutter->ratio = c.ratio;
        shutter->BeforePass();
        EXPECT_EQ(logo->color, c.expected) << "ratio " << c.ratio;
    }
}

}  // namespace
}  // namespace skystack
