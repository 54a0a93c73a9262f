/*
 * Checks three ways to reach a component through its class. The manager singleton finds its
 * instance or makes one, from a template if the content has one, and removes duplicates. The
 * static instance merely remembers the last one created, and the type reference searches and
 * caches. The tests create, destroy and quit within a test world, and several start a second world
 * to show that static state does not leak from one engine to the next.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/ManagerInstance.h"
#include "framework/StaticInstance.h"
#include "framework/TypeReference.h"
#include "support/TestContent.h"
#include "support/TestWorld.h"

namespace skystack {
namespace {

/// Counts its initialisations.
class CountingManager : public ManagerInstance<CountingManager> {
    SKY_TYPE(CountingManager)
  public:
    int inits = 0;
    // Counts calls before passing on to the base, which does the actual initialising, so a second
    // call would show as 2.
    void InitManager() override {
        ++inits;
        ManagerInstance::InitManager();
    }
};
SKY_DEFINE_TYPE(CountingManager) { fields.Inherit<Manager>(); }

/// Has a template of its own in the content the tests write.
class PrefabbedManager : public ManagerInstance<PrefabbedManager> {
    SKY_TYPE(PrefabbedManager)
  public:
    int inits = 0;
    int level = 0;
    void InitManager() override {
        ++inits;
        ManagerInstance::InitManager();
    }
};
SKY_DEFINE_TYPE(PrefabbedManager) {
    fields.Inherit<Manager>();
    // Registered under this name so that a template's JSON can set it.
    fields.Field("level", &PrefabbedManager::level);
}

// The least a static instance needs. In contrast to the manager singleton, asking for it when
// there is none yields null and creates nothing.
class Solo : public StaticInstance<Solo> {
    SKY_TYPE(Solo)
};
SKY_DEFINE_TYPE(Solo) {}

// A plain component without any singleton behaviour, so that finding it is the work of the type
// reference alone.
class Marker : public sky::Component {
    SKY_TYPE(Marker)
};
SKY_DEFINE_TYPE(Marker) {}

using sky::Log;

TEST(ManagerInstanceTest, TwoAuthoredInstancesLeaveTheFirstWithAWarning) {
    sky::test::TestWorld world;
    // Both in place before either starts, as a loaded scene arrives.
    std::vector<std::unique_ptr<sky::SceneObject>> roots;
    for (const char* name : {"First", "Second"}) {
        roots.push_back(std::make_unique<sky::SceneObject>(name));
        roots.back()->AddComponent<CountingManager>();
    }
    // Hands ownership of both objects to the engine in one go, so the vector must not be used
    // afterwards.
    world.engine().AdoptRoots(std::move(roots), world.scene());

    const auto all = sky::FindAll<CountingManager>();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all.front()->sceneObject().name(), "First");
    // The surplus instance goes together with its whole object, not just the component.
    EXPECT_EQ(world.engine().FindObject("Second"), nullptr);
    EXPECT_TRUE(CountingManager::HasInstance());
    EXPECT_EQ(CountingManager::script(), all.front());
    EXPECT_EQ(all.front()->inits, 1);
    EXPECT_EQ(world.log().Count(Log::Level::Warning,
                                "There is more than one instance of Singleton of type "
                                "\"CountingManager\". Keeping the first. Destroying the others."),
              1);
}

TEST(ManagerInstanceTest, ScriptWithNothingCreatesOneNamedAfterTheClassInitialisedOnce) {
    sky::test::TestWorld world;
    EXPECT_FALSE(CountingManager::HasInstance());
    // Reading the instance is what creates it. Asking whether there is one, as above, does not.
    CountingManager* made = CountingManager::script();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->sceneObject().name(), "CountingManager");
    EXPECT_EQ(made->inits, 1);
    EXPECT_TRUE(CountingManager::HasInstance());
    EXPECT_EQ(CountingManager::script(), made) << "found again, not made again";
    EXPECT_EQ(sky::FindAll<CountingManager>().size(), 1u);
    EXPECT_EQ(world.log().Count(Log::Level::Warning) + world.log().Count(Log::Level::Error), 0);
}

TEST(ManagerInstanceTest, DestroyingTheInstanceLetsTheNextReadMakeAnother) {
    sky::test::TestWorld world;
    CountingManager* first = CountingManager::script();
    world.engine().DestroyImmediate(&first->sceneObject());
    // The destroyed manager is forgotten at once, so the next read makes a new one instead of
    // returning a dead pointer.
    EXPECT_FALSE(CountingManager::HasInstance());
    CountingManager* second = CountingManager::script();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // The count starts afresh, which shows that the new manager went through its own
    // initialisation.
    EXPECT_EQ(second->inits, 1);
}

TEST(ManagerInstanceTest, AfterQuitScriptIsEmptyThoughTheInstanceLives) {
    sky::test::TestWorld world;
    CountingManager* made = CountingManager::script();
    world.engine().Quit();
    // After quitting, a read gives null even though the object still lives, so callers must expect
    // null during shutdown.
    EXPECT_EQ(CountingManager::script(), nullptr);
    EXPECT_FALSE(CountingManager::HasInstance());
    EXPECT_TRUE(made->IsAlive());
    // Exactly one line: the read logs it, while the check for an instance stays silent.
    EXPECT_EQ(world.log().Count(Log::Level::Info,
                                "CountingManager is already destroyed. Returning null. Please "
                                "check HasInstance() first before accessing instance in "
                                "destructor."),
              1);
}

TEST(ManagerInstanceTest, NothingCarriesOverToTheNextEngine) {
    {
        // The inner scope ends this world before the next one is made, so the two engines never
        // overlap.
        sky::test::TestWorld world;
        CountingManager::script();
        world.engine().Quit();
        EXPECT_FALSE(CountingManager::HasInstance());
    }
    sky::test::TestWorld world;
    EXPECT_FALSE(CountingManager::HasInstance());
    EXPECT_NE(CountingManager::script(), nullptr) << "the quitting flag of the last engine";
}

TEST(ManagerInstanceTest, TemplatesNamedAfterTheClassAreCloned) {
    // The template names the class as text, so the type has to be registered before the content
    // can be turned into a component.
    sky::RegisterTypes<PrefabbedManager>();
    struct Case {
        const char* label;
        const char* prefab;
        int expectedLevel;
        bool repaired;
    };
    // The first template carries the component with level 7, which the clone keeps. The second has
    // no components, so the manager is added to the clone with its default level of 0 and a
    // warning is logged.
    const Case cases[] = {
        {"with the component",
         R"({"components": [{"type": "PrefabbedManager", "fields": {"level": 7}}]})", 7, false},
        {"without it", R"({"components": []})", 0, true},
    };
    for (const Case& c : cases) {
        sky::test::TestWorld world;
        const auto root = world.dataDir() / "content";
        // The file name without its extension matches the class name, which is how the template is
        // found.
        sky::test::WriteTestFile(root / "Resources/PrefabbedManager.tpl.json", c.prefab);
        sky::test::AddTestContent(world, root);

        PrefabbedManager* made = PrefabbedManager::script();
        ASSERT_NE(made, nullptr) << c.label;
        EXPECT_EQ(made->sceneObject().name(), "PrefabbedManager") << c.label;
        EXPECT_EQ(made->level, c.expectedLevel) << c.label;
        EXPECT_EQ(made->inits, 1) << c.label;
        EXPECT_EQ(world.log().Count(Log::Level::Warning,
                                    "There wasn't a component of type \"PrefabbedManager\" inside "
                                    "prefab \"PrefabbedManager\". Creating one."),
                  c.repaired ? 1 : 0)
            << c.label;
    }
}

TEST(StaticInstanceTest, TheLastCreatedIsTheInstanceUntilItGoes) {
    sky::test::TestWorld world;
    EXPECT_EQ(Solo::script(), nullptr);
    Solo* first = world.Create("a")->AddComponent<Solo>();
    EXPECT_EQ(Solo::script(), first);
    Solo* second = world.Create("b")->AddComponent<Solo>();
    EXPECT_EQ(Solo::script(), second);
    world.engine().DestroyImmediate(&second->sceneObject());
    // The older instance still lives but is not brought back: creating the second replaced it for
    // good.
    EXPECT_EQ(Solo::script(), nullptr) << "a destroyed instance reads as none";
}

TEST(StaticInstanceTest, EachEngineStartsWithoutOne) {
    {
        sky::test::TestWorld world;
        world.Create("a")->AddComponent<Solo>();
        EXPECT_NE(Solo::script(), nullptr);
    }
    sky::test::TestWorld world;
    // The pointer from the world above must not be handed out here, since its component went with
    // that world.
    EXPECT_EQ(Solo::script(), nullptr);
}

TEST(TypeReferenceTest, LooksUpUntilFoundAndAgainAfterTheFoundOneGoes) {
    sky::test::TestWorld world;
    TypeReference<Marker> reference;
    // A miss is not remembered, so the same reference finds the component once it has been
    // created.
    EXPECT_EQ(reference.Reference(), nullptr);
    Marker* first = world.Create("a")->AddComponent<Marker>();
    EXPECT_EQ(reference.Reference(), first);
    Marker* second = world.Create("b")->AddComponent<Marker>();
    // A second marker now exists, yet a brand-new reference still gives the first, as the found
    // component is held per type and not per reference object.
    EXPECT_EQ(TypeReference<Marker>().Reference(), first) << "shared and cached";
    world.engine().DestroyImmediate(&first->sceneObject());
    // Once the cached component is destroyed, the next read searches again and finds the one that
    // is left.
    EXPECT_EQ(reference.Reference(), second);
}

}  // namespace
}  // namespace skystack
