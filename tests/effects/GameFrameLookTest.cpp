#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "effects/CameraShaderVignette.h"
#include "effects/ReferencePasses.h"
#include "effects/SkyHaze.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/CameraPass.h"
#include "support/PlayerSession.h"

namespace skystack {
namespace {

using Pixels = std::vector<sky::test::OffscreenGraphics::Pixel>;

// The bundled scenes drawn at a phone's size as shipped, and again with their sky haze and
// vignette as per-pixel passes over the picture: the cheap versions must not change the look.
class GameFrameLookTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        content = std::filesystem::temp_directory_path() /
                  ("skystack-frame-look-" + std::to_string(::getpid()));
        std::filesystem::remove_all(content);
        std::filesystem::copy(SKYSTACK_CONTENT_DIR, content,
                              std::filesystem::copy_options::recursive);
        test::WriteReferencePasses(content / "shaders");
        std::string why;
        if (!session.Open(content, GetParam(), why)) GTEST_SKIP() << why;
    }
    void TearDown() override { std::filesystem::remove_all(content); }

    Pixels Draw() {
        session.Step();
        EXPECT_TRUE(session.graphics().Capture());
        return session.graphics().Pixels();
    }

    /// Puts the per-pixel passes in place of the cheap effects, in the same order.
    static int UseReferencePasses() {
        int replaced = 0;
        for (SkyHaze* haze : sky::FindAll<SkyHaze>()) {
            haze->SetEnabled(false);
            haze->sceneObject().AddComponent<sky::CameraPass>()->shader = "sky_reference";
            ++replaced;
        }
        for (CameraShaderVignette* vignette : sky::FindAll<CameraShaderVignette>()) {
            vignette->SetEnabled(false);
            auto* pass = vignette->sceneObject().AddComponent<sky::CameraPass>();
            pass->shader = "vignette_reference";
            pass->SetFloat("darkness", vignette->vignettePower * 0.01f);
            ++replaced;
        }
        return replaced;
    }

    std::filesystem::path content;
    sky::test::PlayerSession session;
};

TEST_P(GameFrameLookTest, LooksAsWithPerPixelPasses) {
    session.Step(30);
    sky::Time::SetTimeScale(0.0f);  // scenery that turns or sways holds still between the two
    session.Step(2);
    const Pixels shipped = Draw();
    ASSERT_EQ(UseReferencePasses(), 2);
    const Pixels reference = Draw();
    ASSERT_EQ(shipped.size(), reference.size());
    const test::LookDifference difference =
        test::Compare(shipped, reference, sky::test::PlayerSession::kWidth);
    EXPECT_LE(difference.worst, 3)
        << GetParam() << " at x " << difference.x << " y " << difference.y;
}

INSTANTIATE_TEST_SUITE_P(BundledScenes, GameFrameLookTest, ::testing::Values("Title", "Game"));

}  // namespace
}  // namespace skystack
