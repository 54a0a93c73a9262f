/*
 * Builds a fresh game world for each case, moves the point where the level starts, and counts the
 * problem lines OpeningCheck reports for one level. Prepare has to succeed before CheckLevel runs,
 * and both add to the same list.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/OpeningCheck.h"
#include "levels/LevelCreator.h"
#include "levels/LevelData.h"
#include "platform/content/DataAssets.h"
#include "platform/core/Engine.h"
#include "support/GameWorld.h"

namespace skystack {
namespace {

int CountContaining(const std::vector<std::string>& lines, const std::string& text) {
    int count = 0;
    for (const std::string& line : lines) count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
}

TEST(OpeningCheckTest, ReportsHazardsInReachOfTheStartOrUnderTheHudOnly) {
    struct Case {
        const char* name;
        std::optional<float> creatorY;  // where the level's first segment starts; none: the scene's
        int inReach;
        int underHud;
    };
    // Canyon_1 opens calmly: its first cannon stands 12 above where the level starts, the next
    // hazard 18 above that.
    const Case cases[] = {
        {"built below the figure's feet", -8.0f, 1, 0},
        {"built with its first cannon under the HUD", 2.0f, 0, 1},
        {"built above the calm opening", std::nullopt, 0, 0},
    };
    for (const Case& c : cases) {
        test::GameWorld game;
        auto* creator = sky::Find<LevelCreator>();
        ASSERT_NE(creator, nullptr);
        // Done before the check is prepared. From -8 the first cannon stands at -8 + 12 = 4 and
        // the next hazard at 22; from 2 they stand at 14 and 32.
        if (c.creatorY) creator->transform().SetPosition({0.0f, *c.creatorY, 0.0f});
        std::vector<std::string> problems;
        OpeningCheck check;
        ASSERT_TRUE(check.Prepare(problems));
        check.CheckLevel(*sky::DataAssets::Find<LevelData>("Canyon_1"), problems);
        EXPECT_EQ(CountContaining(problems, "within reach of the start"), c.inReach) << c.name;
        EXPECT_EQ(CountContaining(problems, "under the HUD"), c.underHud) << c.name;
        // Also fails on a line that matches neither phrase, such as one added by Prepare.
        EXPECT_EQ(problems.size(), static_cast<size_t>(c.inReach + c.underHud)) << c.name;
    }
}

}  // namespace
}  // namespace skystack
