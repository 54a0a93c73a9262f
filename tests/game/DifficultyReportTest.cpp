/*
 * Checks the parts of a difficulty report one by one: reading a run from a program's output,
 * summing up runs in a line for a level or world, and running child programs. The first two work
 * on literal text and runs, so no level is played; the last starts real programs from /bin.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ChildRuns.h"
#include "game/DifficultyReport.h"

namespace skystack {
namespace {

using End = PlayedRun::End;

TEST(DifficultyReportTest, ReadsTheLastResultLineOfARun) {
    const struct {
        const char* output;
        // Empty where no run can be read; seconds is then not compared.
        std::optional<End> end;
        float seconds;
    } cases[] = {
        {"result: won level: Meadow_1 time: 12.34s blocks: 31 frames: 780\n", End::Won, 12.34f},
        {"noise\nresult: died level: Storm_3 time: 4.10s blocks: 9 frames: 250", End::Died, 4.1f},
        {"result: timeout level: Canyon_2 time: 300.00s blocks: 1 frames: 18000\n", End::Other,
         300.0f},
        {"result: error level: nope time: 0.00s blocks: 0 frames: 1\n", End::Other, 0.0f},
        {"", std::nullopt, 0.0f},
        {"result: won\n", std::nullopt, 0.0f},
    };
    for (const auto& c : cases) {
        const std::optional<PlayedRun> run = PlayedRun::FromOutput(c.output);
        ASSERT_EQ(run.has_value(), c.end.has_value()) << c.output;
        // After the assert both optionals are set or both are empty, so this one check covers both
        // dereferences below.
        if (!run) continue;
        EXPECT_EQ(run->end, *c.end) << c.output;
        EXPECT_FLOAT_EQ(run->seconds, c.seconds) << c.output;
    }
}

TEST(DifficultyReportTest, LinesGiveTheShareWonAndTheMediansOfWinsAndDeaths) {
    // Four of eight runs are won, hence 0.50. The wins sort to 9, 10, 11, 12, with median (10 +
    // 11) / 2 = 10.5; the deaths to 3, 4.5, 5, with median 4.5. The 300 s run counts in the share
    // but in neither median.
    const std::vector<PlayedRun> mixed = {
        {End::Won, 10.0f}, {End::Died, 3.0f}, {End::Won, 12.0f}, {End::Other, 300.0f},
        {End::Died, 5.0f}, {End::Died, 4.5f}, {End::Won, 9.0f},  {End::Won, 11.0f},
    };
    EXPECT_EQ(LevelDifficultyLine("Meadow_1", mixed),
              "difficulty level: Meadow_1 won: 0.50 median_time: 10.5s median_death: 4.5s");
    EXPECT_EQ(LevelDifficultyLine("Storm_3", {{End::Died, 2.0f}, {End::Other, 300.0f}}),
              "difficulty level: Storm_3 won: 0.00 median_time: - median_death: 2.0s");
    // No runs at all give a share of 0.00, not a division by zero.
    EXPECT_EQ(LevelDifficultyLine("Storm_4", {}),
              "difficulty level: Storm_4 won: 0.00 median_time: - median_death: -");
    EXPECT_EQ(WorldDifficultyLine("Meadow", 0.708f), "difficulty world: Meadow won: 0.71");
}

TEST(DifficultyReportTest, ChildRunsGiveTheOutputOfEachInOrderAndNoneForFailures) {
    // The first command sleeps so that later ones can finish before it, yet its output must stay
    // at index 0. The semicolon given to echo must arrive as plain text, with no shell to split
    // it.
    const std::vector<std::vector<std::string>> commands = {
        {"/bin/sh", "-c", "sleep 0.2; echo first"},
        {"/bin/echo", "second; echo not a shell"},
        {"/bin/sh", "-c", "echo partial; exit 3"},
        {"/no/such/program"},
        {"/bin/sh", "-c", "echo to-error >&2; echo last"},
    };
    const std::vector<std::optional<std::string>> outputs = RunChildren(commands, 2);
    ASSERT_EQ(outputs.size(), commands.size());
    EXPECT_EQ(outputs[0], "first\n");
    EXPECT_EQ(outputs[1], "second; echo not a shell\n");
    // A non-zero exit status discards even the output already written.
    EXPECT_EQ(outputs[2], std::nullopt);
    EXPECT_EQ(outputs[3], std::nullopt);
    EXPECT_EQ(outputs[4], "last\n");
}

}  // namespace
}  // namespace skystack
