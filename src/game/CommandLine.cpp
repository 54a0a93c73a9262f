/*
 * Turns the program's arguments into GameOptions with the CLI11 library. ParseCommandLine first
 * registers every option with a callback or a target variable, then parses once, and those
 * callbacks check the text and write into the result. Numbers go through AddNumber and ReadNumber
 * and texts through AddText, so that refusals read alike. Help and refusals leave the parser as
 * exceptions and become an exit status and a message. After a refusal the options may be partly
 * filled, so a caller has to look at exitStatus first.
 */
#include "game/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <limits>
#include <system_error>

#include "platform/core/Compat.h"

namespace skystack {

namespace {

/// Reads `text` whole as a T from `lo` to `hi`; none for anything else (a sign on an
/// unsigned, trailing text, nan, inf, out of range).
template <class T>
std::optional<T> ReadNumber(const std::string& text, T lo, T hi) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = sky::compat::FromChars(text.data(), end, value);
    // Text such as "12x" reads as 12 but stops before the end, so it is refused here, as is a
    // number too large for T.
    if (error != std::errc() || stop != end) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // Every comparison with NaN is false, so the range test below would let it pass.
        if (!std::isfinite(value)) return std::nullopt;
    }
    if (value < lo || value > hi) return std::nullopt;
    return value;
}

/// An option taking one number from `lo` to `hi`; `what` names it in the refusal ("a whole
/// number of frames"). `lo` and `hi` are written as the texts given, never as long digits.
template <class T>
CLI::Option* AddNumber(CLI::App& cli, const std::string& name, const std::string& description,
                       const std::string& what, T lo, T hi, const std::string& loText,
                       const std::string& hiText, std::function<void(T)> store) {
    const std::string range = what + " from " + loText + " to " + hiText;
    // The option is registered as a string so that ReadNumber judges the raw text in place of the
    // library's own conversion.
    return cli
        .add_option_function<std::string>(
            name,
            [=](const std::string& text) {
                // The lambda captures copies, because it runs inside cli.parse, long after
                // AddNumber has returned and its parameters are gone.
                const std::optional<T> value = ReadNumber<T>(text, lo, hi);
                // For example, --runs 0 is refused with "expected a whole number of runs from 1 to
                // 10000, got '0'".
                if (!value)
                    throw CLI::ValidationError(name, "expected " + range + ", got '" + text + "'");
                store(*value);
            },
            description + " (" + loText + " to " + hiText + ")")
        ->type_name("N");
}

/// An option taking one text that must not be empty.
CLI::Option* AddText(CLI::App& cli, const std::string& name, const std::string& description,
                     const std::string& what, std::function<void(const std::string&)> store) {
    return cli.add_option_function<std::string>(
        name,
        [=](const std::string& text) {
            // The check comes before `store`, so the callbacks given to AddText can count on at
            // least one character.
            if (text.empty())
                throw CLI::ValidationError(name, "expected " + what + ", got an empty text");
            store(text);
        },
        description);
}

// The digits of this limit are written out again as text at --frames and --linger; change them
// together.
constexpr int kMaxFrames = std::numeric_limits<int>::max();
// Game time past a day is no run anyone means; the cap keeps the number a plain one.
constexpr double kMaxSeconds = 86400.0;
// Larger than any display; GL surfaces refuse far less.
constexpr int kMaxSide = 16384;
// Past these a difficulty report takes days or starts more processes than any machine has
// cores for.
constexpr int kMaxRuns = 10000;
// Also repeated as text at its option, like the caps on seconds and runs. Only kMaxSide is put
// into its message from the constant itself.
constexpr int kMaxJobs = 256;

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine result;
    // The callbacks below hold references to this object and to the two flags, so all of them must
    // outlive the cli.parse call.
    GameOptions& options = result.options;
    CLI::App cli{
        "Skystack: build a tower under your feet and climb past the hazards.\n"
        "With no options the game opens in a window at its title; a tap leads to the world menu."};
    cli.footer(
        "Keys while playing: Space or the mouse button drops a block (hold to keep dropping),\n"
        "Esc or P pauses and resumes (a lost window focus pauses too), R retries, M mutes,\n"
        "F11 switches full screen.");
    // The mode is one value but is asked for by two flags, so they are held here and combined
    // after the parse.
    bool headless = false;
    bool offscreen = false;

    cli.add_flag("--headless", headless,
                 "No window, no audio device; fixed 1/60 s frames as fast as possible");
    cli.add_flag("--offscreen", offscreen, "Draw with GL but show no window; fixed 1/60 s frames")
        ->excludes("--headless");
    cli.add_flag("--mute", options.mute, "No sound");
    cli.add_flag("--verbose", options.app.verbose,
                 "Log the run's information lines too: where the time to the first frame goes "
                 "(window and GL, shaders, fonts, sounds, content), the levels built and what "
                 "killed the figure");
    // The option is kept so that --random can exclude it: a run starts either a named level or a
    // random one.
    auto* level = AddText(cli, "--level", "Start the level with this name, as the level menu would",
                          "a level name", [&](const std::string& name) { options.level = name; })
                      ->type_name("NAME");
    // The bounds are those of int32_t itself, so a seed such as 3000000000 already fails in the
    // reading, not in the range test.
    AddNumber<int32_t>(
        cli, "--random", "Start a random level with the default settings and this seed", "a seed",
        std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), "-2147483648",
        "2147483647", [&](int32_t seed) { options.randomSeed = seed; })
        ->excludes(level);
    cli.add_option_function<std::string>(
           "--autoplay",
           [&](const std::string& style) {
               // The value is optional, and a bare --autoplay arrives here as an empty text, which
               // means fast.
               if (style.empty() || style == "fast") {
                   options.player = GameOptions::Player::Fast;
               } else if (style == "human") {
                   options.player = GameOptions::Player::Human;
               } else {
                   throw CLI::ValidationError("--autoplay",
                                              "expected fast or human, got '" + style + "'");
               }
               options.autoplay = true;
           },
           "The built-in player plays: fast (the default) taps every other frame; human sees "
           "and taps as a person does, its own random seeded by --rng-seed")
        ->expected(0, 1)
        ->type_name("[fast|human]");
    AddNumber<int>(cli, "--frames", "End the run after N frames", "a whole number of frames", 0,
                   kMaxFrames, "0", "2147483647", [&](int frames) { options.app.frames = frames; });
    // Read as a double, so a fraction such as 0.5 is accepted.
    AddNumber<double>(cli, "--max-seconds", "End the run after N seconds of game time",
                      "seconds of game time", 0.0, kMaxSeconds, "0", "86400",
                      [&](double seconds) { options.maxSeconds = seconds; });
    AddNumber<int>(cli, "--linger", "Go on drawing N frames after the result, for screenshots",
                   "a whole number of frames", 0, kMaxFrames, "0", "2147483647",
                   [&](int frames) { options.lingerFrames = frames; });
    AddText(cli, "--screenshot", "Write the last frame drawn as a PNG file", "a file name",
            [&](const std::string& path) { options.app.screenshot = path; })
        ->type_name("FILE");
    cli.add_option_function<std::string>(
           "--size",
           [&](const std::string& text) {
               // The text is split at the first 'x': "1000x600" gives "1000" and "600". In
               // "1000x600x2" the second part is "600x2", which ReadNumber refuses for its
               // trailing text. Without an 'x' both sides stay unset.
               const size_t x = text.find('x');
               const std::optional<int> width =
                   x == std::string::npos ? std::nullopt
                                          : ReadNumber<int>(text.substr(0, x), 1, kMaxSide);
               const std::optional<int> height =
                   x == std::string::npos ? std::nullopt
                                          : ReadNumber<int>(text.substr(x + 1), 1, kMaxSide);
               if (!width || !height)
                   throw CLI::ValidationError("--size", "expected WIDTHxHEIGHT, each from 1 to " +
                                                            std::to_string(kMaxSide) + ", got '" +
                                                            text + "'");
               // Both sides are stored only after both have passed, so a bad height never leaves a
               // new width behind.
               options.app.width = *width;
               options.app.height = *height;
           },
           "Window size in points (offscreen and headless: pixels), e.g. 1000x600")
        ->type_name("WxH");
    AddText(cli, "--data-dir", "Keep progress and settings in DIR", "a folder",
            [&](const std::string& path) { options.app.dataDirectory = path; })
        ->type_name("DIR");
    // The number type has to be named in these calls, since it cannot be deduced from a lambda
    // passed as a std::function. Being unsigned here, it makes ReadNumber refuse "-1" rather than
    // wrap it round.
    AddNumber<uint64_t>(cli, "--rng-seed", "Seed the engine random so that a run repeats exactly",
                        "a seed", 0, std::numeric_limits<uint64_t>::max(), "0",
                        "18446744073709551615", [&](uint64_t seed) { options.rngSeed = seed; });
    AddText(cli, "--record", "Write the input of every frame to FILE", "a file name",
            [&](const std::string& path) { options.record = path; })
        ->type_name("FILE");
    // ExistingFile is tested during the parse, so a missing recording is a refused argument with
    // status 2. The folder of --content is tested in the same way.
    AddText(cli, "--replay", "Play the input recorded in FILE", "a file name",
            [&](const std::string& path) { options.replay = path; })
        ->type_name("FILE")
        ->check(CLI::ExistingFile);
    cli.add_flag("--list", options.list,
                 "Print every level with its completion and best time, then every world");
    AddText(cli, "--content", "Play from this content folder", "a folder",
            [&](const std::string& path) { options.app.contentRoot = path; })
        ->type_name("DIR")
        ->check(CLI::ExistingDirectory);
    cli.add_flag("--dump-level", options.dumpLevel,
                 "Build the level of --level or --random, print it as JSON");
    cli.add_flag("--check-content", options.checkContent,
                 "Load all content and report every problem");
    // The option is kept for the two below, which need it: --jobs 4 without --difficulty is
    // refused.
    auto* difficulty = cli.add_flag(
        "--difficulty", options.difficulty,
        "Play every level --runs times with the human-limited player, headless and in "
        "parallel, and print the share won and the median times per level and per world");
    // Without the option its callback does not run, and difficultyRuns keeps the value GameOptions
    // starts with.
    AddNumber<int>(cli, "--runs", "Runs per level for --difficulty (default 20)",
                   "a whole number of runs", 1, kMaxRuns, "1", "10000",
                   [&](int runs) { options.difficultyRuns = runs; })
        ->needs(difficulty);
    AddNumber<int>(cli, "--jobs", "Runs played at once by --difficulty (default: one per core)",
                   "a whole number of runs", 1, kMaxJobs, "1", "256",
                   [&](int jobs) { options.jobs = jobs; })
        ->needs(difficulty);

    // With argc 0, argv[0] is a null pointer, so the program name is left as it was.
    if (argc > 0) options.program = argv[0];
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a ParseError, so it must be caught ahead of the general handler,
        // or --help would end with status 2.
        result.exitStatus = 0;
        result.message = cli.help();
        return result;
    } catch (const CLI::ParseError& error) {
        result.exitStatus = 2;
        // The ValidationErrors thrown by the callbacks arrive here too, with the option's name in
        // front of their text.
        result.message = error.what();
        return result;
    }
    // The exclusion above has already refused both flags together, so the order of these tests
    // does not matter. With neither flag the game opens a window.
    options.app.mode = headless    ? sky::AppOptions::Mode::Headless
                       : offscreen ? sky::AppOptions::Mode::Offscreen
                                   : sky::AppOptions::Mode::Window;
    return result;
}

}  // namespace skystack
