#include <cstdio>

#include "game/CommandLine.h"
#include "game/ContentChecker.h"
#include "game/GameRun.h"
#include "game/GameTypes.h"
#include "game/LevelDump.h"
#include "game/LevelListing.h"
#include "platform/app/EngineTypes.h"

int main(int argc, char** argv) {
<<<<<<< HEAD
    CLI::App cli{
        "Skystack: build a tower under your feet and climb past the hazards.\n"
        "With no options the game opens in a window at the world menu."};
    cli.footer(
        "Keys while playing: Space or the mouse button drops a block (hold to keep dropping),\n"
        "Esc or P pauses and resumes (a lost window focus pauses too), R retries, M mutes,\n"
        "F11 switches full screen.");
    skystack::GameOptions options;
    bool headless = false;
    bool offscreen = false;
    std::string screenshot;
    std::string content;
    std::string dataDir;
    std::string record;
    std::string replay;
    int randomSeed = 0;
    uint64_t rngSeed = 0;

    cli.add_flag("--headless", headless,
                 "No window, no audio device; fixed 1/60 s frames as fast as possible");
    cli.add_flag("--offscreen", offscreen, "Draw with GL but show no window; fixed 1/60 s frames")
        ->excludes("--headless");
    cli.add_flag("--mute", options.mute, "No sound");
    auto* level = cli.add_option("--level", options.level,
                                 "Start the level with this name, as the level menu would");
    auto* random = cli.add_option("--random", randomSeed,
                                  "Start a random level with the default settings and this seed")
                       ->excludes(level);
    cli.add_flag("--autoplay", options.autoplay, "The built-in player plays");
    cli.add_option("--frames", options.app.frames, "End the run after N frames")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--max-seconds", options.maxSeconds, "End the run after S seconds of game time")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--screenshot", screenshot, "Write the last frame drawn as a PNG file");
    cli.add_option("--data-dir", dataDir, "Keep progress and settings in DIR");
    auto* seed = cli.add_option("--rng-seed", rngSeed,
                                "Seed the engine random so that a run repeats exactly");
    cli.add_option("--record", record, "Write the input of every frame to FILE");
    cli.add_option("--replay", replay, "Play the input recorded in FILE")->check(CLI::ExistingFile);
    cli.add_flag("--list", options.list,
                 "Print every level with its completion and best time, then every world");
    cli.add_option("--content", content, "Play from this content folder")
        ->check(CLI::ExistingDirectory);
    cli.add_flag("--dump-level", options.dumpLevel,
                 "Build the level of --level or --random, print it as JSON");
    cli.add_flag("--check-content", options.checkContent,
                 "Load all content and report every problem");
    CLI11_PARSE(cli, argc, argv);

    options.app.mode = headless    ? sky::AppOptions::Mode::Headless
                       : offscreen ? sky::AppOptions::Mode::Offscreen
                                   : sky::AppOptions::Mode::Window;
    options.app.screenshot = screenshot;
    if (!content.empty()) options.app.contentRoot = content;
    options.app.dataDirectory = dataDir;
    options.record = record;
    options.replay = replay;
    if (random->count() > 0) options.randomSeed = randomSeed;
    if (seed->count() > 0) options.rngSeed = rngSeed;

    sky::RegisterEngineTypes();
    skystack::RegisterGameTypes();
=======
    const skystack::CommandLine command = skystack::ParseCommandLine(argc, argv);
    if (command.exitStatus.has_value()) {
        std::fputs(command.message.c_str(), *command.exitStatus == 0 ? stdout : stderr);
        if (*command.exitStatus != 0) std::fputs("\n", stderr);
        return *command.exitStatus;
    }
    const skystack::GameOptions& options = command.options;
>>>>>>> main
    if (options.checkContent) return skystack::RunContentCheck(options);
    if (options.list) return skystack::PrintLevelList(options);
    if (options.dumpLevel) return skystack::PrintLevelDump(options);
    return skystack::RunGame(options);
}
