/*
 * Loads scenes through the static SceneManager functions inside a small test world and checks what
 * they leave behind. Each test gets a fresh TestWorld with the test content added, makes some
 * objects of its own, loads, and then looks at the returned scene, the scene list, the active
 * scene and the fate of the earlier objects. Synchronous loads are judged right after the call,
 * while background loads need the world to be stepped until their request is done. The probe
 * counters are static and so must be zeroed before each test.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/content/ContentModule.h"
#include "platform/core/Time.h"
#include "support/ContentProbes.h"
#include "support/TestContent.h"

namespace sky {
namespace {

using test::KindsProbe;

/// Notes, when created, whether every root of its scene was already there.
class SceneProbe : public Component {
    SKY_TYPE(SceneProbe)
  public:
    // Static because the loader makes the probes and the test holds no pointer to them. The counts
    // outlive a single test.
    static inline int created = 0;
    static inline int sawOtherRoot = 0;
    std::string other;

  protected:
    void OnCreate() override {
        ++created;
        // Counts only if the other root can be found while this hook runs. With two probes the
        // total reaches 2 only when both roots exist before the first OnCreate.
        if (Engine::Current().FindObject(other) != nullptr) ++sawOtherRoot;
    }
};
SKY_DEFINE_TYPE(SceneProbe) { fields.Field("other", &SceneProbe::other); }

class SceneManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterTypes<SceneProbe>();
        SceneProbe::created = SceneProbe::sawOtherRoot = 0;
    }
    // Steps until the request is done, giving up after 600 rounds so that a stuck load ends in a
    // failed check instead of a hang. The request is returned either way, so callers still have to
    // test isDone().
    std::shared_ptr<SceneRequest> WaitFor(std::shared_ptr<SceneRequest> request) {
        for (int i = 0; i < 600 && !request->isDone(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            world.Step();
        }
        return request;
    }

    test::TestWorld world;
    // Has to stay below world: members are initialised in declaration order, and this one is built
    // from the finished world.
    ContentModule& content = test::AddTestContent(world);
};

TEST_F(SceneManagerTest, NestedObjectsAndCrossReferencesLoad) {
    Scene* scene = SceneManager::LoadScene("CrossRefs");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->name(), "CrossRefs");
    EXPECT_EQ(&SceneManager::ActiveScene(), scene);
    ASSERT_EQ(scene->RootCount(), 2u);
    SceneObject* inner = scene->FindObject("B/Inner");
    SceneObject* deeper = scene->FindObject("A/Deep/Deeper");
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(deeper, nullptr);
    auto* a = scene->FindObject("A")->GetComponent<KindsProbe>();
    auto* b = inner->GetComponent<KindsProbe>();
    EXPECT_EQ(a->target.Get(), inner) << "a later root is reachable";
    EXPECT_EQ(b->peer.Get(), a) << "an earlier root's component is reachable";
    EXPECT_EQ(b->target.Get(), deeper);
    EXPECT_EQ(Find<KindsProbe>(), a);
    EXPECT_EQ(world.log().Count(Log::Level::Warning), 0);
}

TEST_F(SceneManagerTest, HooksRunOnceTheWholeSceneIsInPlace) {
    ASSERT_NE(SceneManager::LoadScene("Pair"), nullptr);
    EXPECT_EQ(SceneProbe::created, 2);
    EXPECT_EQ(SceneProbe::sawOtherRoot, 2) << "the first root's OnCreate already sees the second";
}

TEST_F(SceneManagerTest, AdditiveAddsAndSingleReplacesAllButKeptObjects) {
    SceneObject* local = world.Create("Local");
    SceneObject* kept = world.Create("Kept");
    world.engine().KeepAcrossLoads(*kept);
    // A Ref reads as empty once its object is destroyed, so it can be checked after the load, when
    // the raw pointer may dangle.
    Ref<SceneObject> localRef(local), keptRef(kept);

    Scene* additive = SceneManager::LoadScene("CrossRefs", LoadSceneMode::Additive);
    ASSERT_NE(additive, nullptr);
    EXPECT_EQ(SceneManager::SceneCount(), 2u);
    EXPECT_EQ(SceneManager::GetSceneAt(0), &world.scene());
    EXPECT_EQ(SceneManager::GetSceneAt(1), additive);
    EXPECT_EQ(SceneManager::GetSceneAt(2), nullptr);
    EXPECT_EQ(&SceneManager::ActiveScene(), &world.scene()) << "additive keeps the active scene";
    EXPECT_TRUE(localRef);

    // Lets a second pass first, so that the 0.0 expected below shows a reset by the load and not a
    // clock that never moved.
    world.StepSeconds(1.0f);
    Scene* single = SceneManager::LoadScene("Second");
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(SceneManager::SceneCount(), 1u);
    EXPECT_EQ(SceneManager::GetSceneByName("Second"), single);
    EXPECT_EQ(SceneManager::GetSceneByName("CrossRefs"), nullptr);
    EXPECT_EQ(&SceneManager::ActiveScene(), single);
    EXPECT_FALSE(localRef) << "objects of replaced scenes are destroyed";
    EXPECT_TRUE(keptRef) << "kept objects survive";
    EXPECT_EQ(Time::timeSinceLevelLoad(), 0.0);
    world.Step();
    EXPECT_TRUE(keptRef);
    // A probe left over from CrossRefs would be older and be found first, so the label also shows
    // that the replaced scene is gone.
    EXPECT_EQ(Find<KindsProbe>()->label, "s2");
}

TEST_F(SceneManagerTest, BackgroundLoadFinishesOnALaterFrame) {
    auto request = SceneManager::LoadSceneAsync("Second");
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->scene(), nullptr);
    EXPECT_EQ(SceneManager::SceneCount(), 1u);
    WaitFor(request);
    ASSERT_TRUE(request->isDone());
    ASSERT_NE(request->scene(), nullptr);
    EXPECT_EQ(request->scene()->name(), "Second");
    EXPECT_EQ(SceneManager::SceneCount(), 1u);
    EXPECT_EQ(&SceneManager::ActiveScene(), request->scene());

    auto additive = WaitFor(SceneManager::LoadSceneAsync("CrossRefs", LoadSceneMode::Additive));
    EXPECT_EQ(SceneManager::SceneCount(), 2u);
    SceneManager::LoadScene("Second");
    EXPECT_EQ(additive->scene(), nullptr) << "an unloaded scene is no longer handed out";
}

TEST_F(SceneManagerTest, MissingSceneIsAnErrorAndChangesNothing) {
    SceneObject* local = world.Create("Local");
    Ref<SceneObject> localRef(local);
    EXPECT_EQ(SceneManager::LoadScene("NoSuchScene"), nullptr);
    // Checked before the background attempt, so the count of 1 belongs to the synchronous load
    // alone.
    EXPECT_EQ(world.log().Count(Log::Level::Error, "cannot load scene \"NoSuchScene\""), 1);
    auto request = WaitFor(SceneManager::LoadSceneAsync("NoSuchScene"));
    EXPECT_TRUE(request->isDone());
    // A failed request still becomes done; only the null scene tells it from a successful one.
    EXPECT_EQ(request->scene(), nullptr);
    EXPECT_TRUE(localRef);
    EXPECT_EQ(SceneManager::SceneCount(), 1u);
}

}  // namespace
}  // namespace sky
