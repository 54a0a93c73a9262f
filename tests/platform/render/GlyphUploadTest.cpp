#include <gtest/gtest.h>

#include <string>

#include "platform/render/RenderModule.h"
#include "platform/render/WorldText.h"
#include "support/CountingRenderDevice.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

// A clock on screen changes its text every frame; once its glyphs are in the atlas, drawing it
// must not send the atlas to the GPU again.
TEST(GlyphUploadTest, ChangingTextReusesGlyphsWithoutUploads) {
    test::CountingRenderDevice::Counts counts;  // outlives the world's render module
    test::TestWorld world;
    world.engine().AddModule(std::make_unique<RenderModule>(
        std::make_unique<test::CountingRenderDevice>(counts), world.dataDir()));
    world.CreateMainCamera();
    auto* clock = world.Create("Clock")->AddComponent<WorldText>();
    clock->fontSize = 1.5f;
    clock->color = {1.0f, 1.0f, 1.0f, 1.0f};
    const auto show = [&](int hundredths) {
        clock->text =
            std::to_string(hundredths / 100) + "." + std::to_string(hundredths % 100) + "s";
        world.Step();
    };
    for (int digit = 0; digit < 10; ++digit) show(digit * 111);
    const int uploadsAfterEveryDigit = counts.textureUpdates;
    EXPECT_GT(uploadsAfterEveryDigit, 0);
    for (int hundredths = 1234; hundredths < 1334; ++hundredths) show(hundredths);
    EXPECT_EQ(counts.textureUpdates, uploadsAfterEveryDigit);
}

}  // namespace
}  // namespace sky
