/*
 * Starts analytics against a scratch data folder and reads the log file back, one JSON object per
 * line, to check what a start writes and how a full file is rotated.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/content/Analytics.h"
#include "platform/content/JsonFile.h"
#include "support/TestContent.h"

namespace sky {
namespace {

std::vector<nlohmann::json> LinesOf(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(AnalyticsTest, InitialiseWritesOneLocalSessionLineOnce) {
    test::TestWorld world;
    test::AddTestContent(world);
    EXPECT_FALSE(Analytics::IsInitialised());
    Analytics::Initialise();
    Analytics::Initialise();
    EXPECT_TRUE(Analytics::IsInitialised());
    const auto lines = LinesOf(Analytics::FileIn(world.dataDir()));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "session_start");
    EXPECT_EQ(lines[0]["version"], SKYSTACK_VERSION);
    EXPECT_TRUE(lines[0]["platform"].is_string());
    EXPECT_TRUE(lines[0]["time"].get<std::string>().ends_with("Z"));
}

TEST(AnalyticsTest, EachRunAppendsAndALargeFileIsRotated) {
    test::TestWorld world;
    const auto file = Analytics::FileIn(world.dataDir());
    // A file already at kMaxFileBytes must be moved to the .1 name, not appended to. Its lines are
    // all empty and json::parse throws on empty text, so LinesOf can return one line only if the
    // session went into a fresh file.
    test::WriteTestFile(file, std::string(Analytics::kMaxFileBytes, '\n'));
    test::AddTestContent(world);
    Analytics::Initialise();
    EXPECT_EQ(LinesOf(file).size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".1"));
}

}  // namespace
}  // namespace sky
