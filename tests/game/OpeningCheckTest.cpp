#include <gtest/gtest.h>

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
        float creatorY;  // where the level's first segment starts
        int inReach;
        int underHud;
    };
    // Canyon_1 opens with a cannon at 4.2 and a saw of the next segment at 15.
    const Case cases[] = {
        {"built at the figure's feet", 0.0f, 1, 1},
        {"built above the calm opening", -1.0f, 0, 0},
    };
    for (const Case& c : cases) {
        test::GameWorld game;
        auto* creator = sky::Find<LevelCreator>();
        ASSERT_NE(creator, nullptr);
        if (c.creatorY >= 0.0f) creator->transform().SetPosition({0.0f, c.creatorY, 0.0f});
        std::vector<std::string> problems;
        OpeningCheck check;
        ASSERT_TRUE(check.Prepare(problems));
        check.CheckLevel(*sky::DataAssets::Find<LevelData>("Canyon_1"), problems);
        EXPECT_EQ(CountContaining(problems, "within reach of the start"), c.inReach) << c.name;
        EXPECT_EQ(CountContaining(problems, "under the HUD"), c.underHud) << c.name;
        EXPECT_EQ(problems.size(), static_cast<size_t>(c.inReach + c.underHud)) << c.name;
    }
}

}  // namespace
}  // namespace skystack
