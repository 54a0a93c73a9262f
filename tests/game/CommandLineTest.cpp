/*
 * Checks how ParseCommandLine turns arguments into a CommandLine: refused input must give exit
 * status 2 and a one-line message, accepted input no exit status and filled-in options. Both tests
 * go through Parse, which supplies the program name and the argc/argv pair. The first walks a
 * table of refusals; the second takes values at the ends of their ranges, then the autoplay
 * players, the report options and --help.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/CommandLine.h"

namespace skystack {
namespace {

// Takes the arguments by value so that the program name can go in front. The pointers in argv
// point into these strings, so they are gathered only after the insert, which may move the
// strings, and they are valid only until this function returns.
CommandLine Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "skystack");
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLineTest, ARefusedArgumentEndsWithStatusTwoAndOneShortLineNamingOptionAndRange) {
    struct Case {
        std::vector<std::string> args;
        // A fragment to find anywhere in the message; rows holding just an option name leave the
        // rest of the wording free.
        std::string says;
    };
    // Several rows lie one step outside a range: 18446744073709551616 is 2^64, 2147483648 is 2^31
    // and 16385 is one more than the widest size.
    const std::vector<Case> cases = {
        {{"--max-seconds", "nan"}, "--max-seconds: expected seconds of game time from 0 to 86400"},
        {{"--max-seconds", "1e400"}, "from 0 to 86400, got '1e400'"},
        {{"--max-seconds", "-1"}, "--max-seconds"},
        {{"--rng-seed", "-1"}, "--rng-seed: expected a seed from 0 to 18446744073709551615"},
        {{"--rng-seed", "18446744073709551616"}, "--rng-seed"},
        {{"--random", "2147483648"}, "--random: expected a seed from -2147483648 to 2147483647"},
        {{"--frames", "-1"}, "--frames: expected a whole number of frames from 0 to 2147483647"},
        {{"--frames", "12x"}, "--frames"},
        {{"--linger", "1.5"}, "--linger"},
        {{"--size", "1000"}, "--size: expected WIDTHxHEIGHT, each from 1 to 16384"},
        {{"--size", "0x600"}, "--size"},
        {{"--size", "1000x600x2"}, "--size"},
        {{"--size", "16385x600"}, "--size"},
        {{"--data-dir", ""}, "--data-dir: expected a folder"},
        {{"--level", ""}, "--level"},
        {{"--level", "a", "--random", "1"}, "--level"},
        {{"--headless", "--offscreen"}, "--offscreen"},
        {{"--no-such-option"}, "--no-such-option"},
        {{"--autoplay", "slow"}, "--autoplay: expected fast or human, got 'slow'"},
        {{"--runs", "5"}, "--runs requires --difficulty"},
        {{"--difficulty", "--runs", "0"},
         "--runs: expected a whole number of runs from 1 to 10000"},
        {{"--difficulty", "--jobs", "257"}, "--jobs"},
    };
    for (const Case& c : cases) {
        const CommandLine command = Parse(c.args);
        // A row may hold a single argument, so the second is read only if it exists.
        const std::string args = c.args.front() + " " + (c.args.size() > 1 ? c.args[1] : "");
        // Fatal, because the next line dereferences the optional.
        ASSERT_TRUE(command.exitStatus.has_value()) << args;
        EXPECT_EQ(*command.exitStatus, 2) << args;
        EXPECT_NE(command.message.find(c.says), std::string::npos) << command.message;
        EXPECT_EQ(command.message.find('\n'), std::string::npos) << command.message;
        EXPECT_LT(command.message.size(), 120u) << command.message;
    }
}

TEST(CommandLineTest, ValuesAtTheEdgesOfTheirRangesAreTaken) {
    const CommandLine command =
        Parse({"--headless", "--rng-seed", "18446744073709551615", "--random", "-2147483648",
               "--max-seconds", "0.5", "--frames", "0", "--linger", "30", "--data-dir", "d",
               "--size", "16384x1"});
    ASSERT_FALSE(command.exitStatus.has_value()) << command.message;
    const GameOptions& options = command.options;
    // This value needs all 64 unsigned bits; a detour through a double would round it to 2^64.
    EXPECT_EQ(options.rngSeed, UINT64_MAX);
    EXPECT_EQ(options.randomSeed, INT32_MIN);
    EXPECT_EQ(options.maxSeconds, 0.5);
    EXPECT_EQ(options.app.frames, 0);
    EXPECT_EQ(options.lingerFrames, 30);
    EXPECT_EQ(options.app.dataDirectory, "d");
    EXPECT_EQ(options.app.width, 16384);
    EXPECT_EQ(options.app.height, 1);
    EXPECT_EQ(options.app.mode, sky::AppOptions::Mode::Headless);

    // The value of --autoplay is optional. In the second row the next argument is another option,
    // so it must not be taken for a player name and the player stays Fast.
    const struct {
        std::vector<std::string> args;
        GameOptions::Player player;
    } players[] = {
        {{"--autoplay"}, GameOptions::Player::Fast},
        {{"--autoplay", "--level", "Meadow_2"}, GameOptions::Player::Fast},
        {{"--autoplay", "fast"}, GameOptions::Player::Fast},
        {{"--autoplay", "human"}, GameOptions::Player::Human},
    };
    for (const auto& c : players) {
        const CommandLine autoplay = Parse(c.args);
        ASSERT_FALSE(autoplay.exitStatus.has_value()) << autoplay.message;
        EXPECT_TRUE(autoplay.options.autoplay);
        EXPECT_EQ(autoplay.options.player, c.player) << c.args.size();
    }
    const CommandLine report = Parse({"--difficulty", "--runs", "10000", "--jobs", "1"});
    ASSERT_FALSE(report.exitStatus.has_value()) << report.message;
    EXPECT_TRUE(report.options.difficulty);
    EXPECT_EQ(report.options.difficultyRuns, 10000);
    EXPECT_EQ(report.options.jobs, 1);

    const CommandLine help = Parse({"--help"});
    // An empty optional never equals 0, so this also fails if --help sets no status.
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_NE(help.message.find("--linger"), std::string::npos);
}

}  // namespace
}  // namespace skystack
