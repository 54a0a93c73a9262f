/*
 * Draws one yellow square particle into an offscreen GL ES 2 surface and counts pixels to check
 * its place, size and colour. The emitter is set up while inactive and emits a single particle;
 * each world step then renders a frame, which Capture makes readable. The test is skipped where no
 * context can be opened.
 */
#include <gtest/gtest.h>

#include "platform/anim/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "support/OffscreenGraphics.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

// 200 x 400 pixels with a camera of size 10 at the origin: 20 pixels per world unit, world
// (0, 0) at pixel (100, 200).
const Color kBackground{0.0f, 0.0f, 1.0f, 1.0f};
const Color kYellow{1.0f, 1.0f, 0.0f, 1.0f};

TEST(ParticleRenderTest, ParticlesDrawAsShapesWhereTheyAre) {
    test::OffscreenGraphics graphics;
    std::string why;
    if (!graphics.Open(200, 400, why)) GTEST_SKIP() << "no GL ES 2 context: " << why;
    test::TestWorld world;
    ASSERT_NE(graphics.Install(world.engine(), world.dataDir()), nullptr);
    Camera* camera = world.CreateMainCamera();
    camera->orthographicSize = 10.0f;
    camera->backgroundColor = kBackground;

    SceneObject* emitter = world.Create("Emitter");
    emitter->SetActive(false);
    emitter->transform().SetPosition({-2.0f, 3.0f, 0.0f});
    auto* particles = emitter->AddComponent<ParticleSystem>();
    particles->playOnAwake = false;
    // Zero speed and a 10 s life keep the particle in place and alive until the capture.
    particles->speed = {0.0f, 0.0f};
    particles->lifetime = {10.0f, 10.0f};
    particles->startSize = particles->endSize = 2.0f;
    particles->startColor = particles->endColor = kYellow;
    particles->shape = ParticleSystem::Shape::Square;
    emitter->SetActive(true);
    particles->Emit(1);
    world.Step();
    ASSERT_TRUE(graphics.Capture());
    // A 2 x 2 unit square around world (-2, 3): pixels 40..80 x 240..280.
    EXPECT_EQ(graphics.CountNear(42, 242, 36, 36, kYellow, 6), 36 * 36);
    // Starts 4 pixels right of the square's edge at x = 80, so a particle drawn too wide is
    // caught.
    EXPECT_EQ(graphics.CountNear(84, 242, 10, 36, kBackground, 6), 10 * 36);

    particles->Clear();
    world.Step();
    ASSERT_TRUE(graphics.Capture());
    EXPECT_EQ(graphics.CountNear(42, 242, 36, 36, kBackground, 6), 36 * 36);
}

}  // namespace
}  // namespace sky
