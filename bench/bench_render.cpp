// Draws 5,000 sprites and 200 texts at 540 x 960 through SDL's offscreen GL ES context and
// prints the frames per second:
//   render sprites: 5000 texts: 200 fps: N
// The scene: a portrait camera 10.8 units wide; sprites of every solid shape, 0.2 to 0.5
// units (11 to 27 pixels) across, spread over the view with random rotations, colours and
// sorting orders; texts of 0.3 to 0.5 units (16 to 27 pixels) such as "Score 1234".
// Options: --frames N (timed frames, default 300), --screenshot FILE.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "OffscreenGl.h"
#include "platform/core/Engine.h"
#include "platform/core/Pcg32.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"

namespace {

constexpr int kSprites = 5000;
constexpr int kTexts = 200;
constexpr int kWarmupFrames = 30;

float Uniform(sky::Pcg32& rng, float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(rng.Next()) / 4294967296.0f;
}

void BuildScene(sky::Engine& engine) {
    using Shape = sky::SpriteRenderer::Shape;
    sky::Pcg32 rng(1);
    sky::SceneObject* cameraObject = engine.CreateObject("Camera");
    cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<sky::Camera>();
    camera->orthographicSize = 960.0f / 540.0f * 5.4f;
    camera->isMain = true;
    const float halfW = 5.4f;
    const float halfH = camera->orthographicSize;

    const Shape shapes[] = {Shape::Rectangle, Shape::RoundedRectangle, Shape::Circle,
                            Shape::Triangle};
    for (int i = 0; i < kSprites; ++i) {
        sky::SceneObject* object = engine.CreateObject("Sprite");
        object->transform().SetPosition(
            {Uniform(rng, -halfW, halfW), Uniform(rng, -halfH, halfH), 0.0f});
        object->transform().SetEulerAngles({0.0f, 0.0f, Uniform(rng, 0.0f, 360.0f)});
        auto* sprite = object->AddComponent<sky::SpriteRenderer>();
        sprite->shape = shapes[i % 4];
        const float side = Uniform(rng, 0.2f, 0.5f);
        sprite->size = {side, side * Uniform(rng, 0.6f, 1.0f)};
        sprite->cornerRadius = side * 0.2f;
        sprite->color = {Uniform(rng, 0.2f, 1.0f), Uniform(rng, 0.2f, 1.0f),
                         Uniform(rng, 0.2f, 1.0f), i % 5 == 0 ? 0.7f : 1.0f};
        sprite->sortingOrder = static_cast<int>(rng.Next() % 10);
    }
    for (int i = 0; i < kTexts; ++i) {
        sky::SceneObject* object = engine.CreateObject("Text");
        object->transform().SetPosition(
            {Uniform(rng, -halfW + 1.0f, halfW - 1.0f), Uniform(rng, -halfH, halfH), 0.0f});
        auto* text = object->AddComponent<sky::WorldText>();
        text->text = "Score " + std::to_string(rng.Next() % 10000);
        text->fontSize = 0.3f + 0.1f * static_cast<float>(i % 3);
        text->bold = i % 2 == 0;
        text->sortingOrder = static_cast<int>(rng.Next() % 10);
    }
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 300;
    std::string screenshot;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--screenshot") == 0) screenshot = argv[i + 1];
    }
    std::optional<bench::OffscreenGl> gl = bench::OpenOffscreenGl("bench_render", 540, 960);
    if (!gl) return 1;
    double fps = 0.0;
    {
        sky::Engine engine;
        engine.CreateScene("Bench");
        gl->window->UpdateScreen();
        auto* renderer =
            engine.AddModule(std::make_unique<sky::RenderModule>(std::move(gl->device), "."));
        BuildScene(engine);
        // A kept frame is read back, which waits for the GPU: the clock runs from one such
        // frame to another.
        renderer->SetKeepFrames(true);
        engine.RunFrames(kWarmupFrames);
        renderer->SetKeepFrames(false);
        const auto start = std::chrono::steady_clock::now();
        engine.RunFrames(frames - 1);
        renderer->SetKeepFrames(true);
        engine.RunFrames(1);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        fps = static_cast<double>(frames) / seconds;
        if (!screenshot.empty()) renderer->SaveScreenshot(screenshot);
        engine.Quit();
    }
    std::printf("render sprites: %d texts: %d fps: %.1f\n", kSprites, kTexts, fps);
    return 0;
}
