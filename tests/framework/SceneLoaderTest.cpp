/*
 * Drives the scene loader through its start modes, its additive and single loads, its direct and
 * background methods, and its record of requested names. Tests author a loader on an inactive
 * object, activate it and call it, then step frames while watching the scene list, the event count
 * and the screen transition. A single load with a transition present first covers the screen over
 * 15 frames and then swaps the scenes, so step counts matter here. Background reads run on a
 * worker in real time, so those tests also sleep between frames.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "effects/CameraShaderTransitonShutter.h"
#include "framework/SceneLoader.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "support/Authoring.h"
#include "support/TestContent.h"

namespace skystack {
namespace {

// Two plain scenes, and one that opens with a transition of its own.
constexpr const char* kPlainScene = R"({ "objects": [ { "name": "Root" } ] })";
// The shutter refers to its camera by object name, here the very object that carries both, so the
// scene can open itself without help from outside.
constexpr const char* kSceneWithTransition = R"({ "objects": [ {
    "name": "TransitionCamera",
    "components": [
        { "type": "Camera", "fields": { "clearMode": "Nothing", "cullingMask": 0 } },
        { "type": "CameraShaderTransitonShutter",
          "fields": { "shader": "shutter", "targetCamera": "TransitionCamera" } } ] } ] })";

class SceneLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto scenes = world.dataDir() / "content" / "scenes";
        sky::test::WriteTestFile(scenes / "A.scene.json", kPlainScene);
        sky::test::WriteTestFile(scenes / "B.scene.json", kPlainScene);
        sky::test::WriteTestFile(scenes / "Covered.scene.json", kSceneWithTransition);
        sky::test::AddTestContent(world, world.dataDir() / "content");
    }

    /// A loader authored on an inactive object, so its creation hook runs on Activate.
    SceneLoader& MakeLoader(const std::string& scene, const nlohmann::json& fields = {},
                            bool keptAcrossLoads = false) {
        sky::SceneObject* object = world.Create("Loader");
        object->SetActive(false);
        // A kept object is not removed when a single load replaces the test's scene.
        if (keptAcrossLoads) world.engine().KeepAcrossLoads(*object);
        auto* loader = object->AddComponent<SceneLoader>();
        sky::test::Author author(*loader);
        author.Set("_level", {{"name", scene}}).Set("_function", "None");
        // Applied after the defaults, so a test can override them, and an empty argument adds
        // nothing.
        for (const auto& [field, value] : fields.items()) author.Set(field, value);
        // One counter serves all loaders of a test. Tests with several loaders or turns therefore
        // compare against an earlier count.
        loader->onSceneLoaded.Subscribe([this] { ++loadedEvents; });
        return *loader;
    }
    static void Activate(SceneLoader& loader) { loader.sceneObject().SetActive(true); }

    /// A shutter on its own camera in the test's scene, past its first frame.
    CameraShaderTransition& MakeTransition() {
        sky::SceneObject* object = world.Create("Transition");
        auto* camera = object->AddComponent<sky::Camera>();
        auto* transition = object->AddComponent<CameraShaderTransitonShutter>();
        transition->targetCamera = camera;
        world.Step();
        return *transition;
    }
    // Counts scenes instead of looking one up, because a lookup by name could not tell one copy
    // from two.
    static int LoadedCount(const std::string& name) {
        int count = 0;
        for (size_t i = 0; i < sky::SceneManager::SceneCount(); ++i) {
            if (sky::SceneManager::GetSceneAt(i)->name() == name) ++count;
        }
        return count;
    }

    sky::test::TestWorld world;
    int loadedEvents = 0;
};

TEST_F(SceneLoaderTest, StartsByItselfAsAuthored) {
    struct Case {
        const char* function;
        float delay;
        int framesBeforeLoad;  // -1: never by itself
        float secondsBeforeLoad;
    };
    // A negative delay behaves like no delay. The 0.5 s case loads neither on activation nor at
    // 0.45 s, but has loaded by 0.55 s.
    const Case cases[] = {
        {"Creation", 0.0f, 0, 0.0f}, {"Creation", -1.0f, 0, 0.0f}, {"FirstFrame", 0.0f, 1, 0.0f},
        {"None", 0.0f, -1, 0.0f},    {"Creation", 0.5f, 0, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.function) + " after " + std::to_string(c.delay) + " s");
        SceneLoader& loader = MakeLoader(
            "A", {{"_function", c.function}, {"_delay", c.delay}, {"_mode", "Additive"}});
        const int before = LoadedCount("A");
        Activate(loader);
        if (c.framesBeforeLoad == 0 && c.secondsBeforeLoad == 0.0f) {
            EXPECT_EQ(LoadedCount("A"), before + 1) << "loads inside its creation hook";
        } else {
            EXPECT_EQ(LoadedCount("A"), before);
        }
        if (c.framesBeforeLoad == 1) {
            world.Step();
            EXPECT_EQ(LoadedCount("A"), before + 1) << "loads at its first frame";
        }
        if (c.secondsBeforeLoad > 0.0f) {
            world.StepSeconds(c.secondsBeforeLoad - 0.05f);
            EXPECT_EQ(LoadedCount("A"), before);
            world.StepSeconds(0.1f);
            EXPECT_EQ(LoadedCount("A"), before + 1) << "loads once its delay has passed";
        }
        if (c.framesBeforeLoad < 0) {
            // Thirty idle frames show that a loader without a start function waits for an explicit
            // call.
            world.Step(30);
            EXPECT_EQ(LoadedCount("A"), before);
            loader.Load();
            EXPECT_EQ(LoadedCount("A"), before + 1) << "loads when asked";
        }
        loader.sceneObject().SetActive(false);
        // The scene must go before the next case, since an additive loader skips a scene that is
        // already loaded. The walk runs backwards because each unload shortens the list, and
        // testing the index before lowering it keeps the unsigned value from wrapping below zero.
        for (size_t i = sky::SceneManager::SceneCount(); i-- > 0;) {
            if (sky::SceneManager::GetSceneAt(i)->name() == "A")
                world.engine().UnloadScene(*sky::SceneManager::GetSceneAt(i));
        }
    }
}

TEST_F(SceneLoaderTest, AnAdditiveLoadNeverCoversAndNeverLoadsTwice) {
    CameraShaderTransition& transition = MakeTransition();
    SceneLoader& loader = MakeLoader("A", {{"_mode", "Additive"}});
    Activate(loader);
    loader.Load();
    // An additive load by the normal method is complete when the call returns, so no frame is
    // stepped here.
    EXPECT_EQ(LoadedCount("A"), 1);
    EXPECT_EQ(loadedEvents, 1);
    // The transition in the scene is left alone: it stays open, its camera stays off and no
    // transition is flagged.
    EXPECT_EQ(transition.ratio, 0.0f);
    EXPECT_FALSE(transition.targetCamera->enabled());
    EXPECT_FALSE(CameraShaderTransition::DO_IN_TRANSITION());
    EXPECT_TRUE(loader.HasLoadedScene());
    loader.Load();
    EXPECT_EQ(LoadedCount("A"), 1) << "an additive scene already loaded is not loaded again";
    EXPECT_EQ(loadedEvents, 2) << "but the loader reports it loaded";
    // The first load is one step back. A second entry would show up here if the skipped request
    // had been recorded.
    EXPECT_EQ(SceneLoader::GetSceneNameLoadedXStepsBack(2), std::nullopt)
        << "a skipped load records nothing";
}

TEST_F(SceneLoaderTest, ASingleLoadCoversFirstAndTheNewSceneOpensByItself) {
    CameraShaderTransition& transition = MakeTransition();
    // This loader and the transition live in the test's scene and are destroyed by the load, so
    // neither reference may be used once the new scene is in.
    SceneLoader& loader = MakeLoader("Covered");
    // Kept across loads, so it sees the outcome of the other's load.
    SceneLoader& once = MakeLoader("Covered", {{"_onlyEverLoadOnce", true}}, true);
    Activate(loader);
    Activate(once);
    loader.Load();
    // The flag is raised inside the call, before any frame has passed.
    EXPECT_TRUE(CameraShaderTransition::DO_IN_TRANSITION());
    EXPECT_FALSE(once.HasLoadedScene()) << "the name counts from the request, not the covering";
    // Covering takes 15 frames. After 14 the ratio is above 0.9 but the old scene is still there,
    // and the next frame completes the cover and loads.
    world.Step(14);
    EXPECT_EQ(LoadedCount("Covered"), 0) << "loaded only once the screen is covered";
    EXPECT_GT(transition.ratio, 0.9f);
    world.Step();
    ASSERT_EQ(LoadedCount("Covered"), 1);
    EXPECT_EQ(sky::SceneManager::SceneCount(), 1u) << "the scene before it is gone";
    EXPECT_EQ(sky::SceneManager::ActiveScene().name(), "Covered");
    // The record does not belong to a scene, so it outlives the loader that made the request.
    EXPECT_EQ(SceneLoader::GetSceneNameLoadedXStepsBack(1), "Covered");
    EXPECT_TRUE(once.HasLoadedScene());

    world.Step();  // the new scene's first frame
    auto* opening = sky::Find<CameraShaderTransition>();
    ASSERT_NE(opening, nullptr);
    EXPECT_FALSE(CameraShaderTransition::DO_IN_TRANSITION());
    EXPECT_EQ(opening->ratio, 1.0f) << "the new scene starts covered";
    world.Step(15);
    // Opening takes 15 frames as well, from ratio 1 down to 0, after which the camera is switched
    // off.
    EXPECT_EQ(opening->ratio, 0.0f);
    EXPECT_FALSE(opening->targetCamera->enabled());

    // The load above may already have counted, so the check below looks at the difference.
    const int events = loadedEvents;
    once.Load();
    // The event fires within the call, with no frame stepped, because the name is already on
    // record.
    EXPECT_EQ(loadedEvents, events + 1) << "a scene requested before is skipped at once";
    EXPECT_EQ(sky::Find<CameraShaderTransition>(), opening) << "and not loaded again";
}

TEST_F(SceneLoaderTest, ABackgroundSingleLoadReplacesItsOwnSceneBehindTheCover) {
    MakeTransition();
    SceneLoader& loader = MakeLoader("Covered", {{"_method", "Async"}});
    Activate(loader);
    loader.Load();
    world.Step(15);  // covered: the read begins
    // Frames here pass faster than a worker can be relied on to read a file, so each turn sleeps
    // for a moment of real time. The limit of 600 turns makes a load that never arrives fail at
    // the check below instead of hanging.
    for (int i = 0; i < 600 && LoadedCount("Covered") == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        world.Step();
    }
    ASSERT_EQ(LoadedCount("Covered"), 1);
    EXPECT_EQ(sky::SceneManager::SceneCount(), 1u) << "the loader went with its scene";
    // The scene arrives at the start of a frame, and its transition starts in that frame.
    auto* opening = sky::Find<CameraShaderTransition>();
    ASSERT_NE(opening, nullptr);
    EXPECT_EQ(opening->ratio, 1.0f);
    world.Step(15);
    EXPECT_EQ(opening->ratio, 0.0f);
}

TEST_F(SceneLoaderTest, AMissingSceneKeepsTheScenesAndUncoversTheScreen) {
    // The direct and the background method must fail in the same way: one error naming the scene,
    // one event, and the screen open again.
    for (const char* method : {"Normal", "Async"}) {
        SCOPED_TRACE(method);
        world.log().Clear();
        CameraShaderTransition& transition = MakeTransition();
        SceneLoader& loader = MakeLoader("Nowhere", {{"_method", method}});
        Activate(loader);
        const int events = loadedEvents;
        loader.Load();
        world.Step(15);
        // A background read fails on its worker, some frames later.
        for (int i = 0; i < 600 && loadedEvents == events; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            world.Step();
        }
        // The event marks the end of a request, not its success. Listeners hear it after a failed
        // load too, and must check for the scene themselves.
        EXPECT_EQ(loadedEvents, events + 1);
        EXPECT_EQ(world.log().Count(sky::Log::Level::Error, "Nowhere"), 1);
        EXPECT_TRUE(loader.IsActiveAndEnabled()) << "the scenes stay as they were";
        EXPECT_FALSE(CameraShaderTransition::DO_IN_TRANSITION());
        world.Step(15);
        EXPECT_EQ(transition.ratio, 0.0f) << "the screen never stays covered";
        EXPECT_FALSE(transition.targetCamera->enabled());
        // Removed at once so that the next method starts with its own transition as the sole one.
        world.engine().DestroyImmediate(&transition.sceneObject());
    }
}

TEST_F(SceneLoaderTest, ABackgroundLoadKeepsFramesGoingAndReportsOnce) {
    SceneLoader& loader = MakeLoader("B", {{"_method", "Async"}, {"_mode", "Additive"}});
    Activate(loader);
    loader.Load();
    for (int i = 0; i < 600 && LoadedCount("B") == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        world.Step();
    }
    ASSERT_EQ(LoadedCount("B"), 1);
    // One more frame after the scene has arrived, so a repeated report would be caught by the
    // count.
    world.Step();
    EXPECT_EQ(loadedEvents, 1);

    // A request that is done at once (a refused name) reports in the same frame.
    SceneLoader& refused = MakeLoader("../B", {{"_method", "Async"}, {"_mode", "Additive"}});
    Activate(refused);
    refused.Load();
    EXPECT_EQ(loadedEvents, 2);
}

TEST_F(SceneLoaderTest, RequestsAreRecordedOldestFirst) {
    SceneLoader& a = MakeLoader("A", {{"_mode", "Additive"}});
    SceneLoader& b = MakeLoader("B", {{"_mode", "Additive"}});
    Activate(a);
    Activate(b);
    EXPECT_EQ(SceneLoader::GetSceneNameLoadedXStepsBack(1), std::nullopt);
    a.Load();
    b.Load();
    struct Case {
        int stepsBack;
        std::optional<std::string> name;
    };
    // One step back is the latest request. Zero, negative numbers and steps beyond the oldest
    // entry give no name.
    for (const Case& c : {Case{1, "B"}, Case{2, "A"}, Case{3, std::nullopt}, Case{0, std::nullopt},
                          Case{-1, std::nullopt}}) {
        EXPECT_EQ(SceneLoader::GetSceneNameLoadedXStepsBack(c.stepsBack), c.name)
            << c.stepsBack << " steps back";
    }
    EXPECT_TRUE(SceneLoader::IsSceneLoaded("A"));
    EXPECT_FALSE(SceneLoader::IsSceneLoaded("a")) << "names compare exactly";
}

TEST(LevelInfoTest, OnlyARealNameIsAValidLevel) {
    // An empty name and the exact word "none" mean no level. The comparison respects case, so
    // "None" counts as a real name.
    for (const auto& [name, valid] : {std::pair{"none", false}, std::pair{"", false},
                                      std::pair{"Game", true}, std::pair{"None", true}}) {
        LevelInfo info;
        info.name = name;
        EXPECT_EQ(info.IsValidLevel(), valid) << '"' << name << '"';
    }
    // A freshly made value names no level until something sets it.
    EXPECT_FALSE(LevelInfo{}.IsValidLevel());
}

}  // namespace
}  // namespace skystack
