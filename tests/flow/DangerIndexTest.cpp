#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/Danger.h"
#include "flow/DangerIndex.h"
#include "support/TestWorld.h"

namespace skystack {
namespace {

std::vector<std::string> NamesBetween(float bottom, float top) {
    std::vector<std::string> names;
    for (const Danger* danger : DangerIndex::Between(bottom, top))
        names.push_back(danger->sceneObject().name());
    return names;
}

using Names = std::vector<std::string>;

TEST(DangerIndexTest, FindsTheEnabledDangersInABandAsTheyMove) {
    sky::test::TestWorld world;
    auto* arm = world.Create("Arm");
    auto* high = world.Create("High", arm);
    high->transform().SetLocalPosition({0.0f, 50.0f, 0.0f});
    high->AddComponent<Danger>();
    auto* low = world.Create("Low");
    low->AddComponent<Danger>();
    auto* mid = world.Create("Mid");
    mid->transform().SetPosition({3.0f, 10.0f, 0.0f});
    auto* midDanger = mid->AddComponent<Danger>();

    EXPECT_EQ(NamesBetween(-1.0f, 20.0f), (Names{"Low", "Mid"}));
    EXPECT_EQ(NamesBetween(10.0f, 10.0f), (Names{"Mid"}));
    // A parent's move carries its danger into the band; the order stays the enabling order.
    arm->transform().SetLocalPosition({0.0f, -45.0f, 0.0f});
    EXPECT_EQ(NamesBetween(-1.0f, 20.0f), (Names{"High", "Low", "Mid"}));
    // Re-parenting moves it too.
    high->SetParent(mid, false);
    EXPECT_EQ(NamesBetween(-1.0f, 20.0f), (Names{"Low", "Mid"}));
    EXPECT_EQ(NamesBetween(59.0f, 61.0f), (Names{"High"}));
    // Disabled or inactive dangers and destroyed ones are not seen; enabled again, they are.
    midDanger->SetEnabled(false);
    low->SetActive(false);
    EXPECT_EQ(NamesBetween(-100.0f, 100.0f), (Names{"High"}));
    midDanger->SetEnabled(true);
    world.engine().DestroyImmediate(high);
    EXPECT_EQ(NamesBetween(-100.0f, 100.0f), (Names{"Mid"}));
}

}  // namespace
}  // namespace skystack
