/*
 * Exercises the base manager through a small derived class: its names, where its messages go, its
 * initialisation and its survival across scene loads. The fixture adds the manager to a test world
 * and subscribes to its message event. A test can therefore compare three outlets for one call:
 * the engine log, the manager's own on-screen text and the event.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/Manager.h"
#include "support/TestWorld.h"

namespace skystack {
namespace {

// The smallest concrete manager. It counts runs of the test mode hook, and its class name is what
// the expected prefixes are built from.
class PauseManagerLike : public Manager {
    SKY_TYPE(PauseManagerLike)
  public:
    int testModeRuns = 0;

  protected:
    void TestMode() override { ++testModeRuns; }
};
SKY_DEFINE_TYPE(PauseManagerLike) { fields.Inherit<Manager>(); }

using Heard = std::vector<std::pair<std::string, Manager::LOG_TYPE>>;

class ManagerTest : public ::testing::Test {
  protected:
    PauseManagerLike& Make(Manager::Logging logging) {
        auto* manager = world.Create("M")->AddComponent<PauseManagerLike>();
        manager->logging = logging;
        // Managers made in one test all report into the same list, so a test that makes several
        // must clear it between them.
        manager->OnVerbose.Subscribe([this](const std::string& message, Manager::LOG_TYPE type) {
            heard.emplace_back(message, type);
        });
        return *manager;
    }
    // Counts lines of all levels, so a message logged at an unexpected level still shows up.
    int EngineLines() { return static_cast<int>(world.log().lines().size()); }

    sky::test::TestWorld world;
    Heard heard;
};

TEST_F(ManagerTest, NamesComeFromTheMostDerivedClass) {
    PauseManagerLike& manager = Make(Manager::Logging::Console);
    EXPECT_EQ(manager.GetManagerName(), "PauseManagerLike");
    // The save prefix is the class name in lower case with an underscore added.
    EXPECT_EQ(manager.GetSavePrefix(), "pausemanagerlike_");
}

TEST_F(ManagerTest, WhereEachLevelGoesInEachMode) {
    using M = Manager::Logging;
    using L = sky::Log::Level;
    struct Case {
        M mode;
        int engineLinesFromLog;
        bool onScreen;
    };
    for (const Case& c :
         {Case{M::None, 0, false}, Case{M::OnScreen, 0, true}, Case{M::Console, 1, false}}) {
        // The world and the list outlive a turn of the loop, so leftovers from the mode before
        // would spoil the counts.
        world.log().Clear();
        heard.clear();
        PauseManagerLike& manager = Make(c.mode);
        manager.Log("hello");
        EXPECT_EQ(EngineLines(), c.engineLinesFromLog) << static_cast<int>(c.mode);
        if (c.engineLinesFromLog > 0) {
            EXPECT_EQ(world.log().Count(L::Info, "[PauseManagerLike] hello"), 1);
        }
        EXPECT_EQ(manager.onScreenLog().empty(), !c.onScreen);

        manager.LogWarning("careful");
        // Still the count from the plain message: 1 in console mode, 0 in the other two.
        EXPECT_EQ(EngineLines(), c.engineLinesFromLog) << "warnings never reach the engine log";

        manager.LogError("broken");
        // Errors reach the engine log in all three modes, even with logging set to none.
        EXPECT_EQ(world.log().Count(L::Error), 1);
        EXPECT_TRUE(world.log().Contains(
            "\n\n********************* Manager error *********************\n[PauseManagerLike]\n"
            "broken\n*********************************************************\n"));
        // The event hears all three levels whatever the mode, in call order, and gets the bare
        // text without the class name in front.
        EXPECT_EQ(heard, (Heard{{"hello", Manager::LOG_TYPE::INFO},
                                {"careful", Manager::LOG_TYPE::WARNING},
                                {"broken", Manager::LOG_TYPE::ERROR}}));
    }
}

TEST_F(ManagerTest, OnScreenGathersOneLinePerLog) {
    PauseManagerLike& manager = Make(Manager::Logging::OnScreen);
    for (const char* line : {"a", "b", "c"}) manager.Log(line);
    EXPECT_EQ(manager.onScreenLog(),
              "[PauseManagerLike] a\n[PauseManagerLike] b\n[PauseManagerLike] c\n");
}

TEST_F(ManagerTest, InitialisingRunsTheTestModeOnlyWhenAuthored) {
    for (bool testMode : {false, true}) {
        world.log().Clear();
        PauseManagerLike& manager = Make(Manager::Logging::None);
        // Set after creation but in time, because initialisation has not run yet, as the next
        // check shows.
        manager.testMode = testMode;
        EXPECT_FALSE(manager.IsManagerInitialized());
        manager.InitManager();
        EXPECT_TRUE(manager.IsManagerInitialized());
        EXPECT_EQ(manager.testModeRuns, testMode ? 1 : 0);
        // The banner goes to the engine log although this manager's logging is none.
        EXPECT_EQ(world.log().Contains("***********testMode "), testMode);
    }
}

TEST_F(ManagerTest, SurvivesSceneLoadsUnlessTold) {
    for (bool dontDestroy : {true, false}) {
        sky::SceneObject* object = world.Create("M");
        object->SetActive(false);
        // The flag has to be in place before activation, which is when the object moves to the
        // kept scene or stays where it is.
        object->AddComponent<PauseManagerLike>()->dontDestroy = dontDestroy;
        object->SetActive(true);
        EXPECT_EQ(object->scene() == &world.engine().KeptScene(), dontDestroy);
    }
}

}  // namespace
}  // namespace skystack
