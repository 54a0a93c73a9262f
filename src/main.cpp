#include <CLI/CLI.hpp>

#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

int main(int argc, char** argv) {
    CLI::App app{"Skystack: build a tower under your feet and climb past the hazards."};
    bool headless = false;
    int frames = 600;
    app.add_flag("--headless", headless, "No window, no audio device; fixed 1/60 s frames");
    app.add_option("--frames", frames, "End the run after N frames")->check(CLI::NonNegativeNumber);
    CLI11_PARSE(app, argc, argv);

    sky::Engine engine;
    engine.CreateScene("Empty");
    sky::Log::Info("APP: the game is not built yet; running " + std::to_string(frames) +
                   " headless frames on an empty scene");
    engine.RunFrames(frames);
    engine.Quit();
    std::printf("frames: %d\n", frames);
    return 0;
}
