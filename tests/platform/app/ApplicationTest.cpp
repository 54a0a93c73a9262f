/*
 * Runs whole applications, headless or offscreen, from their options to their exit status. Each
 * test hands Run a callback that builds the scene before the first frame, then checks what the run
 * left behind: the calls its modules noted, its log, or the pixels of its screenshot. A frame
 * limit in the options ends each run.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "support/LogCapture.h"
#include "support/OffscreenGraphics.h"

namespace sky {
namespace {

/// Notes the calls it gets into a shared list, tagged with its name.
class NotingModule : public EngineModule {
  public:
    NotingModule(std::string name, std::vector<std::string>& notes)
        : _name(std::move(name)), _notes(notes) {}
    void BeginFrame(Engine&) override { _notes.push_back(_name + ":frame"); }
    void Shutdown(Engine&) override { _notes.push_back(_name + ":shutdown"); }

  private:
    std::string _name;
    std::vector<std::string>& _notes;
};

class ApplicationTest : public ::testing::Test {
  protected:
    // A run sets the static Screen to the size in its options, so each test puts it back when it
    // ends.
    void TearDown() override { Screen::Reset(); }
    test::LogCapture log;
};

TEST_F(ApplicationTest, HeadlessRunsTheFrameLimitThroughTheModulesInOrder) {
    AppOptions options;
    options.mode = AppOptions::Mode::Headless;
    options.frames = 3;
    options.width = 300;
    options.height = 600;
    // Declared before app so that it outlives the modules, which hold a reference to it and write
    // to it up to their shutdown.
    std::vector<std::string> notes;
    Application app(options);
    for (const char* name : {"input", "audio"}) {
        // The name is captured by value, so each factory keeps its own whenever it is called; the
        // loop variable is gone after the loop.
        app.AddModule([name, &notes](AppContext& context) -> std::unique_ptr<EngineModule> {
            EXPECT_EQ(context.options.mode, AppOptions::Mode::Headless);
            return std::make_unique<NotingModule>(name, notes);
        });
    }
    app.AddModule([](AppContext&) { return std::unique_ptr<EngineModule>(); });  // adds nothing
    uint64_t frames = 0;
    int width = 0;
    // The callback runs once the screen has its size but before any frame: it sees width 300 and
    // frame count 0.
    const int status = app.Run([&](Engine& engine) {
        engine.CreateScene("Empty");
        width = Screen::width();
        frames = engine.time().frameCount;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(width, 300);
    EXPECT_EQ(frames, 0u);
    // Three frames give three input and audio pairs. Shutdown goes in the order of adding too, not
    // in reverse.
    EXPECT_EQ(notes, (std::vector<std::string>{"input:frame", "audio:frame", "input:frame",
                                               "audio:frame", "input:frame", "audio:frame",
                                               "input:shutdown", "audio:shutdown"}));
}

TEST_F(ApplicationTest, AScreenshotOfAHeadlessRunFailsCleanly) {
    AppOptions options;
    options.mode = AppOptions::Mode::Headless;
    options.frames = 1;
    options.screenshot = std::filesystem::temp_directory_path() / "skystack-headless-shot.png";
    Application app(options);
    // The frame itself runs as usual; it is the screenshot that turns the status from 0 to 1, as
    // headless mode draws nothing to save.
    EXPECT_EQ(app.Run([](Engine& engine) { engine.CreateScene("Empty"); }), 1);
    EXPECT_FALSE(std::filesystem::exists(options.screenshot));
    EXPECT_TRUE(log.Contains("no frame was rendered"));
}

TEST_F(ApplicationTest, OffscreenRunWritesTheLastFrameAsPng) {
    AppOptions options;
    options.mode = AppOptions::Mode::Offscreen;
    options.frames = 2;
    options.width = 100;
    options.height = 200;
    {
        std::string why;
        // Only probes whether a context can be opened. The temporary is destroyed at the end of
        // this condition, before the application opens its own.
        if (!test::OffscreenGraphics().Open(options.width, options.height, why))
            GTEST_SKIP() << why;
    }
    options.screenshot = std::filesystem::temp_directory_path() / "skystack-offscreen-shot.png";
    // Removes a leftover of an earlier run, so the image loaded below can only be one this run
    // wrote.
    std::filesystem::remove(options.screenshot);
    Application app(options);
    const int status = app.Run([](Engine& engine) {
        engine.CreateScene("Shot");
        auto* cameraObject = engine.CreateObject("Camera");
        cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
        auto* camera = cameraObject->AddComponent<Camera>();
        camera->orthographicSize = 10.0f;  // 10 pixels per unit
        camera->backgroundColor = Color{0.0f, 0.0f, 0.0f, 1.0f};
        auto* sprite = engine.CreateObject("Sprite")->AddComponent<SpriteRenderer>();
        sprite->sceneObject().transform().SetPosition({0.0f, 5.0f, 0.0f});
        sprite->size = {4.0f, 4.0f};
        sprite->color = Color{1.0f, 0.0f, 0.0f, 1.0f};
    });
    ASSERT_EQ(status, 0);
    int width = 0, height = 0, channels = 0;
    // The last argument makes stb_image return four channels whatever the file holds, which the
    // lookup below relies on; channels receives the file's own count.
    stbi_uc* pixels = stbi_load(options.screenshot.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 200);
    // The sprite is 40 pixels square, centred 150 pixels from the bottom: rows 30..70 from the top.
    const auto at = [&](int x, int rowFromTop) { return pixels + (rowFromTop * width + x) * 4; };
    EXPECT_EQ(at(50, 50)[0], 255);
    EXPECT_EQ(at(50, 50)[2], 0);
    // The mirror image of the sprite's place, below the middle. It would be red if the rows had
    // been written upside down.
    EXPECT_EQ(at(50, 150)[0], 0);
    EXPECT_EQ(at(50, 150)[3], 255);
    stbi_image_free(pixels);
    std::filesystem::remove(options.screenshot);
}

}  // namespace
}  // namespace sky
