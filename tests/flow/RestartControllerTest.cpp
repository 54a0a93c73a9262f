/*
 * Checks the registry that restarts its items in the order they were added. Component items join
 * in their first frame and leave when destroyed, while plain objects are added and removed by
 * hand; restarts are observed through a shared list of tags or a counter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/RestartController.h"
#include "flow/RestartItem.h"
#include "support/TestWorld.h"

namespace skystack {
namespace {

// Shared by all tagged items, so SetUp clears it to keep one test's restarts out of the next.
std::vector<std::string> g_restarted;

/// Notes its tag on every restart.
class TaggedItem : public RestartItem {
    SKY_TYPE(TaggedItem)
  public:
    std::string tag;
    void Restart() override { g_restarted.push_back(tag); }
};
SKY_DEFINE_TYPE(TaggedItem) { fields.Inherit<RestartItem>(); }

/// A plain registrant that is not a component.
struct PlainItem : IRestart {
    int restarts = 0;
    void Restart() override { ++restarts; }
};

class RestartControllerTest : public ::testing::Test {
  protected:
    void SetUp() override { g_restarted.clear(); }

    TaggedItem* AddItem(const std::string& name) {
        auto* item = world.Create(name)->AddComponent<TaggedItem>();
        item->tag = name;
        return item;
    }

    sky::test::TestWorld world;
    // Created through `world`, which therefore has to be declared first.
    RestartController* controller = world.Create("Restart")->AddComponent<RestartController>();
};

TEST_F(RestartControllerTest, EmptyPassOnlyLogs) {
    controller->Restart();
    EXPECT_EQ(world.log().Count(sky::Log::Level::Info, "RestartController.Restart();"), 1);
    EXPECT_TRUE(g_restarted.empty());
}

TEST_F(RestartControllerTest, ItemsRegisterAtTheirFirstFrameAndRestartInThatOrder) {
    AddItem("a");
    AddItem("b");
    controller->Restart();
    EXPECT_TRUE(g_restarted.empty()) << "nothing registers before its first frame";
    world.Step();
    // Added one frame later than the others, so it must come last.
    AddItem("c");
    world.Step();
    controller->Restart();
    EXPECT_EQ(g_restarted, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(RestartControllerTest, DestroyedItemLeavesTheRegistry) {
    AddItem("a");
    auto* b = AddItem("b");
    world.Step();
    world.engine().DestroyImmediate(&b->sceneObject());
    controller->Restart();
    EXPECT_EQ(g_restarted, (std::vector<std::string>{"a"}));
    EXPECT_EQ(controller->Count(), 1u);
}

// Two adds give two restarts. Removing one entry leaves the other, which brings the count to 3.
// Removing an item that is not registered, such as the stranger or an already removed one, changes
// nothing.
TEST_F(RestartControllerTest, DuplicatesRestartTwiceAndRemoveTakesTheFirst) {
    PlainItem plain;
    PlainItem stranger;
    controller->Add(plain);
    controller->Add(plain);
    controller->Remove(stranger);
    controller->Restart();
    EXPECT_EQ(plain.restarts, 2);
    controller->Remove(plain);
    controller->Restart();
    EXPECT_EQ(plain.restarts, 3);
    controller->Remove(plain);
    controller->Remove(plain);
    EXPECT_EQ(controller->Count(), 0u);
}

}  // namespace
}  // namespace skystack
