#include <CLI/CLI.hpp>

#include "platform/app/Application.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioModule.h"
#include "platform/content/ContentModule.h"
#include "platform/core/Engine.h"
#include "platform/input/SdlInputSource.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UIModule.h"

int main(int argc, char** argv) {
    CLI::App cli{"Skystack: build a tower under your feet and climb past the hazards."};
    sky::AppOptions options;
    bool headless = false;
    bool offscreen = false;
    bool mute = false;
    std::string screenshot;
    cli.add_flag("--headless", headless, "No window, nothing drawn; fixed 1/60 s frames");
    cli.add_flag("--offscreen", offscreen, "Draw with GL but show no window; fixed 1/60 s frames")
        ->excludes("--headless");
    cli.add_flag("--mute", mute, "Play no sound (sounds still run, silently)");
    cli.add_option("--frames", options.frames, "End the run after N frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--screenshot", screenshot, "Write the last frame drawn as a PNG file");
    cli.add_option("--content", options.contentRoot, "Read scenes, templates and data from DIR")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--data-dir", options.dataDirectory,
                   "Keep preferences and analytics in DIR (default: $XDG_DATA_HOME/skystack)");
    CLI11_PARSE(cli, argc, argv);

    options.mode = headless    ? sky::AppOptions::Mode::Headless
                   : offscreen ? sky::AppOptions::Mode::Offscreen
                               : sky::AppOptions::Mode::Window;
    options.screenshot = screenshot;
    sky::Application app(options);
    // First, so that every later module can read preferences while it starts.
    app.AddModule([](sky::AppContext& context) {
        return std::make_unique<sky::ContentModule>(
            sky::ContentSettings{context.options.contentRoot, context.options.dataDirectory});
    });
    // Headless and offscreen runs are tests and tools: they stay silent too.
    app.AddModule([mute](sky::AppContext& context) {
        sky::AudioClips::SetRoot(context.options.contentRoot / "sounds");
        const bool silent = mute || context.options.mode != sky::AppOptions::Mode::Window;
        return std::make_unique<sky::AudioModule>(silent);
    });
    app.AddModule(&sky::SdlInputSource::MakeModule);
    // After the input, whose snapshot it reads for clicks.
    app.AddModule([](sky::AppContext&) { return std::make_unique<sky::UIModule>(); });
    app.AddModule([](sky::AppContext&) { return std::make_unique<sky::PhysicsWorld>(); });
    return app.Run([](sky::Engine& engine) { engine.CreateScene("Empty"); });
}
