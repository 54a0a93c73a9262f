/*
 * Checks when the engine calls the hooks of components, in which order, and what searches, clones
 * and stored references see in between. Probe components append each call to one shared list, and
 * the tests compare that list, or the part that belongs to one tag, with the exact sequence
 * expected. World steps drive the per-frame hooks, while activation and immediate destruction run
 * theirs during the call itself. A tag set after a component was added to an active object misses
 * the first hooks, which many of the expected lists rely on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestWorld.h"

namespace sky {
namespace {

// Global because components made by the engine write to it too. The fixture empties it before each
// test, and tests clear it again to look at one step alone.
std::vector<std::string> g_calls;

/// Records every hook it receives as "name:Hook".
class Probe : public Component {
    SKY_TYPE(Probe)
  public:
    std::string tag = "probe";
    Ref<SceneObject> spawnTemplate;  // cloned in OnFrame once when set
    bool spawnOnce = false;
    bool destroySpawn = false;  // the spawned object is destroyed in the frame it is made

  protected:
    void OnCreate() override { Note("OnCreate"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnFirstFrame() override { Note("OnFirstFrame"); }
    void OnFrame() override {
        Note("OnFrame");
        if (spawnOnce && spawnTemplate) {
            // Cleared before the clone is made, so the spawner makes one object however many
            // frames follow.
            spawnOnce = false;
            SceneObject* spawned = Engine::Current().Instantiate(*spawnTemplate);
            if (destroySpawn) Engine::Current().Destroy(spawned);
        }
    }
    void OnLateFrame() override { Note("OnLateFrame"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    // Reads the tag at the time of the call, so hooks that run before the tag is set are recorded
    // under "probe".
    void Note(const char* hook) { g_calls.push_back(tag + ":" + hook); }
};

// Cloning carries both fields over: the spawn tests need the tag on the copy, and the clone test
// checks how the reference is mapped.
SKY_DEFINE_TYPE(Probe) {
    fields.Field("tag", &Probe::tag);
    fields.Field("spawnTemplate", &Probe::spawnTemplate);
}

// Returns the hooks of one tag in call order, without the prefix: "a:OnFrame" gives "OnFrame" for
// "a". The colon is part of the match, so a longer tag that starts with the same letters is not
// picked up.
std::vector<std::string> CallsOf(const std::string& tag) {
    std::vector<std::string> out;
    for (const auto& c : g_calls) {
        if (c.rfind(tag + ":", 0) == 0) out.push_back(c.substr(tag.size() + 1));
    }
    return out;
}

// On an active object OnCreate and OnEnable have already run, under the tag "probe", when this
// sets the tag. On an inactive one they wait for activation and then use the new tag.
Probe* AddProbe(SceneObject* o, const std::string& tag) {
    auto* p = o->AddComponent<Probe>();
    p->tag = tag;
    return p;
}

/// Overrides one per-frame hook only; the engine stops calling the others.
class LateOnly : public Component {
    SKY_TYPE(LateOnly)
  public:
    std::string tag = "late";

  protected:
    void OnLateFrame() override { g_calls.push_back(tag + ":OnLateFrame"); }
};

SKY_DEFINE_TYPE(LateOnly) {}

/// A search by a base class or an interface meets components of several classes.
class Pickable {
  public:
    virtual ~Pickable() = default;
};

class Shape : public Component {
    SKY_TYPE(Shape)
};

SKY_DEFINE_TYPE(Shape) {}

class Round : public Shape, public Pickable {
    SKY_TYPE(Round)
};

SKY_DEFINE_TYPE(Round) { fields.Inherit<Shape>(); }

class Square : public Shape {
    SKY_TYPE(Square)
};

SKY_DEFINE_TYPE(Square) { fields.Inherit<Shape>(); }

/// Undoes its own start from OnCreate: deactivates its object or destroys itself.
class UndoesItsStart : public Component {
    SKY_TYPE(UndoesItsStart)
  public:
    bool destroyItself = false;

  protected:
    void OnCreate() override {
        g_calls.push_back("OnCreate");
        if (destroyItself) {
            // The component destroys itself inside its own hook, so nothing after this call may
            // use its members.
            Engine::Current().DestroyImmediate(this);
        } else {
            sceneObject().SetActive(false);
        }
    }
    void OnEnable() override { g_calls.push_back("OnEnable"); }
    void OnDestroy() override { g_calls.push_back("OnDestroy"); }
};

SKY_DEFINE_TYPE(UndoesItsStart) {}

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { g_calls.clear(); }
    test::TestWorld world;
};

TEST_F(LifecycleTest, HooksRunInOrderAcrossFrames) {
    auto* o = world.Create("A");
    AddProbe(o, "a");  // tag set after OnCreate/OnEnable, so those are recorded as "probe"
    // OnFirstFrame shows up in the first of the two frames only; the second repeats just OnFrame
    // and OnLateFrame.
    world.Step(2);
    EXPECT_EQ(CallsOf("probe"), (std::vector<std::string>{"OnCreate", "OnEnable"}));
    EXPECT_EQ(CallsOf("a"), (std::vector<std::string>{"OnFirstFrame", "OnFrame", "OnLateFrame",
                                                      "OnFrame", "OnLateFrame"}));
}

TEST_F(LifecycleTest, ActivatingAnInactiveTreeRunsCreateThenEnableInTreeOrder) {
    auto* root = world.Create("Root");
    // Has to come before the probes are added, as they would otherwise be created at once and
    // under the wrong tag.
    root->SetActive(false);
    auto* child = world.Create("Child", root);
    auto* grandchild = world.Create("Grandchild", child);
    auto* sibling = world.Create("Sibling", root);
    for (auto [o, tag] : {std::pair{root, "root"}, std::pair{child, "child"},
                          std::pair{grandchild, "grand"}, std::pair{sibling, "sib"}}) {
        AddProbe(o, tag);
    }
    EXPECT_TRUE(g_calls.empty() || CallsOf("probe").empty());
    g_calls.clear();

    // Probes were added to an inactive tree, so they have not been created yet; their tags are
    // already set when activation runs their hooks.
    root->SetActive(true);
    // Each object gets both hooks before the walk goes on, and a child's whole subtree comes
    // before its next sibling: "grand" runs ahead of "sib".
    EXPECT_EQ(g_calls, (std::vector<std::string>{
                           "root:OnCreate", "root:OnEnable", "child:OnCreate", "child:OnEnable",
                           "grand:OnCreate", "grand:OnEnable", "sib:OnCreate", "sib:OnEnable"}));

    g_calls.clear();
    child->SetActive(false);
    // Only the subtree is told, parent first; the root and the sibling stay active and hear
    // nothing.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"child:OnDisable", "grand:OnDisable"}));
    g_calls.clear();
    child->SetActive(true);  // created once only
    EXPECT_EQ(g_calls, (std::vector<std::string>{"child:OnEnable", "grand:OnEnable"}));
}

TEST_F(LifecycleTest, ComponentThatUndoesItsStartInOnCreateIsNeverEnabled) {
    for (const bool destroyItself : {false, true}) {
        g_calls.clear();
        auto* object = world.Create("Undone");
        // Adding the component to an inactive object holds OnCreate back until destroyItself has
        // been set.
        object->SetActive(false);
        object->AddComponent<UndoesItsStart>()->destroyItself = destroyItself;
        object->SetActive(true);
        // A frame passes to show that no OnEnable arrives late. In the destroying case there is no
        // OnDisable to expect either, since the component was never enabled.
        world.Step(1);
        const std::vector<std::string> expected =
            destroyItself ? std::vector<std::string>{"OnCreate", "OnDestroy"}
                          : std::vector<std::string>{"OnCreate"};
        EXPECT_EQ(g_calls, expected) << (destroyItself ? "destroyed" : "deactivated");
    }
}

TEST_F(LifecycleTest, ObjectCreatedMidFrameGetsFirstFrameOnceBeforeItsFirstFrameHook) {
    auto tmpl = std::make_unique<SceneObject>("Spawned");
    tmpl->AttachComponent(std::make_unique<Probe>());
    // Set on the template, so the clone already has the tag when its OnCreate runs and all its
    // hooks are listed under "spawned". The test owns the template, which has to live until the
    // spawner has cloned it.
    static_cast<Probe*>(tmpl->GetComponentAt(0))->tag = "spawned";

    auto* spawner = AddProbe(world.Create("Spawner"), "spawner");
    spawner->spawnTemplate = tmpl.get();
    spawner->spawnOnce = true;

    world.Step(1);  // spawns during OnFrame
    // The clone is created and enabled at once, but gets neither OnFrame nor OnLateFrame in the
    // frame that made it. Its OnFirstFrame waits for the next one.
    EXPECT_EQ(CallsOf("spawned"), (std::vector<std::string>{"OnCreate", "OnEnable"}));
    world.Step(2);
    EXPECT_EQ(CallsOf("spawned"),
              (std::vector<std::string>{"OnCreate", "OnEnable", "OnFirstFrame", "OnFrame",
                                        "OnLateFrame", "OnFrame", "OnLateFrame"}));
}

TEST_F(LifecycleTest, ObjectDestroyedBeforeItsFirstFrameIsNeverTouchedAgain) {
    auto tmpl = std::make_unique<SceneObject>("Spawned");
    tmpl->AttachComponent(std::make_unique<Probe>());
    static_cast<Probe*>(tmpl->GetComponentAt(0))->tag = "spawned";

    auto* spawner = AddProbe(world.Create("Spawner"), "spawner");
    spawner->spawnTemplate = tmpl.get();
    spawner->spawnOnce = true;
    spawner->destroySpawn = true;

    // The clone is destroyed at the end of the first frame, while its OnFirstFrame is still due;
    // the other two frames would reveal an entry left waiting for it.
    world.Step(3);  // the address sanitizer reports any read of the freed component
    EXPECT_EQ(CallsOf("spawned"),
              (std::vector<std::string>{"OnCreate", "OnEnable", "OnDisable", "OnDestroy"}));
}

TEST_F(LifecycleTest, DisabledComponentWaitsForFirstFrameUntilEnabled) {
    auto* p = AddProbe(world.Create("A"), "a");
    // The probe was enabled when it was added, so its own list starts with OnDisable. Two frames
    // then pass without a hook, and OnFirstFrame is kept for the first frame after it is enabled
    // again.
    p->SetEnabled(false);
    world.Step(2);
    EXPECT_EQ(CallsOf("a"), (std::vector<std::string>{"OnDisable"}));
    p->SetEnabled(true);
    world.Step(1);
    EXPECT_EQ(CallsOf("a"), (std::vector<std::string>{"OnDisable", "OnEnable", "OnFirstFrame",
                                                      "OnFrame", "OnLateFrame"}));
}

TEST_F(LifecycleTest, DestroyedComponentReadsAsNoneFromAStoredReference) {
    auto* o = world.Create("A");
    Ref<Probe> ref = AddProbe(o, "a");
    Ref<SceneObject> objectRef = o;
    world.engine().Destroy(o);
    EXPECT_TRUE(ref);  // deferred to the end of the frame
    world.Step(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objectRef);
    EXPECT_EQ(CallsOf("a").back(), "OnDestroy");

    auto* b = world.Create("B");
    Ref<Probe> immediate = AddProbe(b, "b");
    // Takes effect during the call, without a step, and removes only the component: the object
    // stays and can be asked for it.
    world.engine().DestroyImmediate(immediate.Get());
    EXPECT_FALSE(immediate);
    EXPECT_EQ(b->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(CallsOf("b"), (std::vector<std::string>{"OnDisable", "OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyingATreeDisablesAllBeforeDestroyingAny) {
    // Only what is active and enabled is disabled, once; only what was created is destroyed.
    enum class Child { Active, Deactivated, NeverActive, Disabled };
    struct Case {
        Child child;
        std::vector<std::string> calls;
    };
    // Deactivated probes had their OnDisable before the list was cleared, but were created and so
    // still get OnDestroy. In the NeverActive case neither the child's nor the grandchild's probe
    // was ever created, so both stay silent. Disabling only the child's probe leaves the
    // grandchild's enabled, so "g" still gets its OnDisable.
    const std::vector<Case> cases = {
        {Child::Active,
         {"r:OnDisable", "c:OnDisable", "g:OnDisable", "r:OnDestroy", "c:OnDestroy",
          "g:OnDestroy"}},
        {Child::Deactivated, {"r:OnDisable", "r:OnDestroy", "c:OnDestroy", "g:OnDestroy"}},
        {Child::NeverActive, {"r:OnDisable", "r:OnDestroy"}},
        {Child::Disabled,
         {"r:OnDisable", "g:OnDisable", "r:OnDestroy", "c:OnDestroy", "g:OnDestroy"}},
    };
    for (const Case& c : cases) {
        auto* root = world.Create("Root");
        AddProbe(root, "r");
        auto* child = world.Create("Child", root);
        // This has to happen before the probes are added and the Deactivated case after: that
        // order alone decides whether they were ever created.
        if (c.child == Child::NeverActive) child->SetActive(false);
        Probe* probe = AddProbe(child, "c");
        AddProbe(world.Create("Grandchild", child), "g");
        if (c.child == Child::Deactivated) child->SetActive(false);
        if (c.child == Child::Disabled) probe->SetEnabled(false);
        g_calls.clear();
        world.engine().DestroyImmediate(root);
        EXPECT_EQ(g_calls, c.calls) << static_cast<int>(c.child);
        // The tree is gone without a step, so the next case starts with an empty scene.
        EXPECT_EQ(world.scene().RootCount(), 0u);
    }
}

TEST_F(LifecycleTest, DestroyingManyAtOnceLeavesTheRestInOrder) {
    auto* parent = world.Create("Parent");
    std::vector<SceneObject*> children;
    for (const char* name : {"a", "b", "c", "d"}) children.push_back(world.Create(name, parent));
    auto* nested = world.Create("nested", children[0]);
    AddProbe(nested, "n");
    auto* root = world.Create("Root");
    Ref<SceneObject> nestedRef = nested;
    Ref<SceneObject> rootRef = root;
    // A nested object after its parent, a root and none among them.
    world.engine().DestroyImmediate(
        std::vector<SceneObject*>{children[0], nested, children[2], root, nullptr});
    EXPECT_FALSE(nestedRef);
    EXPECT_FALSE(rootRef);
    EXPECT_EQ(CallsOf("n").back(), "OnDestroy");
    // "nested" goes with its parent and its second mention does no harm; the null is skipped. Of
    // a, b, c and d, the children b and d remain and move up to places 0 and 1.
    ASSERT_EQ(parent->ChildCount(), 2u);
    EXPECT_EQ(parent->GetChild(0), children[1]);
    EXPECT_EQ(parent->GetChild(1), children[3]);
    EXPECT_EQ(world.scene().RootCount(), 1u);
    world.Step();
}

TEST_F(LifecycleTest, CloneRemapsInternalReferencesAndKeepsExternalOnes) {
    auto* outside = world.Create("Outside");
    auto tmpl = std::make_unique<SceneObject>("Tmpl");
    auto* inner = tmpl->AttachDetachedChild(std::make_unique<SceneObject>("Inner"));
    auto* rootProbe = static_cast<Probe*>(tmpl->AttachComponent(std::make_unique<Probe>()));
    auto* innerProbe = static_cast<Probe*>(inner->AttachComponent(std::make_unique<Probe>()));
    // Points inside the template, so the copy must point to its own Inner. The reference to
    // "outside" leaves the tree and has to stay as it is.
    rootProbe->spawnTemplate = inner;
    rootProbe->tag = "copied";
    innerProbe->spawnTemplate = outside;

    SceneObject* clone = world.engine().Instantiate(*tmpl);
    auto* cloneRoot = clone->GetComponent<Probe>();
    SceneObject* cloneInner = clone->FindChild("Inner");
    ASSERT_NE(cloneInner, nullptr);
    EXPECT_EQ(cloneRoot->tag, "copied");
    EXPECT_EQ(cloneRoot->spawnTemplate.Get(), cloneInner);
    EXPECT_EQ(cloneInner->GetComponent<Probe>()->spawnTemplate.Get(), outside);
    EXPECT_NE(cloneInner, inner);
}

TEST_F(LifecycleTest, FindReturnsFirstActiveInCreationOrder) {
    auto* first = world.Create("First");
    auto* second = world.Create("Second");
    auto* p1 = AddProbe(first, "1");
    auto* p2 = AddProbe(second, "2");
    EXPECT_EQ(world.engine().Find<Probe>(), p1);
    first->SetActive(false);
    EXPECT_EQ(world.engine().Find<Probe>(), p2);
    EXPECT_EQ(world.engine().FindAll<Probe>().size(), 1u);
    // Passing true includes inactive objects, so the probe on "First" counts again: 2 instead of
    // 1.
    EXPECT_EQ(world.engine().FindAll<Probe>(true).size(), 2u);

    auto* child = world.Create("Child", second);
    auto* p3 = AddProbe(child, "3");
    // Searches down and up both begin at the object itself: "second" finds its own probe before
    // the child's, and the child finds its own before the parent's.
    EXPECT_EQ(second->GetComponentInChildren<Probe>(), p2);
    EXPECT_EQ(child->GetComponentInParent<Probe>(), p3);
    EXPECT_EQ(second->GetComponentsInChildren<Probe>().size(), 2u);
    child->SetActive(false);
    EXPECT_EQ(second->GetComponentsInChildren<Probe>().size(), 1u);
    EXPECT_EQ(second->GetComponentsInChildren<Probe>(true).size(), 2u);
    EXPECT_EQ(second->FindChild("Child"), child);
    EXPECT_EQ(world.engine().FindObject("Second/Child"), child);
}

TEST_F(LifecycleTest, SearchesByBaseOrInterfaceKeepCreationOrderAcrossClasses) {
    std::vector<Shape*> made;
    for (int i = 0; i < 5; ++i) {
        SceneObject* o = world.Create("S" + std::to_string(i));
        // Another component goes onto each object first, so the searches have to pass over
        // unrelated ones.
        o->AddComponent<Probe>();
        // Even numbers become Round and odd ones Square: 0, 2 and 4 against 1 and 3. With object 0
        // inactive, the first Shape is 1, the first Round is 2, and two of the three Pickable ones
        // are active.
        made.push_back(i % 2 == 0 ? static_cast<Shape*>(o->AddComponent<Round>())
                                  : static_cast<Shape*>(o->AddComponent<Square>()));
    }
    EXPECT_EQ(world.engine().FindAll<Shape>(), made);
    made[0]->sceneObject().SetActive(false);
    EXPECT_EQ(world.engine().Find<Shape>(), made[1]);
    EXPECT_EQ(world.engine().Find<Round>(), made[2]);
    EXPECT_EQ(world.engine().FindAll<Pickable>().size(), 2u);
    EXPECT_EQ(world.engine().FindAll<Pickable>(true).size(), 3u);
    EXPECT_EQ(made[2]->sceneObject().GetComponent<Pickable>(), dynamic_cast<Pickable*>(made[2]));
    EXPECT_EQ(made[1]->sceneObject().GetComponent<Pickable>(), nullptr);
    EXPECT_EQ(made[1]->sceneObject().GetComponent<Shape>(), made[1]);
    // Removes one of the two Squares, so the search below must return just the other and not the
    // destroyed one.
    Engine::Current().DestroyImmediate(made[3]);
    EXPECT_EQ(world.engine().FindAll<Square>(),
              (std::vector<Square*>{static_cast<Square*>(made[1])}));
}

TEST_F(LifecycleTest, PerFrameHooksReachTheirOverridersInOrderAlsoAfterReenabling) {
    // Added before the probe, so it comes first in OnLateFrame until it is enabled anew.
    auto* late = world.Create("L")->AddComponent<LateOnly>();
    AddProbe(world.Create("P"), "p");
    world.Step(1);
    // Drops the hooks of creation and of the first frame, so that the next step shows an ordinary
    // frame only.
    g_calls.clear();
    world.Step(1);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"p:OnFrame", "late:OnLateFrame", "p:OnLateFrame"}));
    // Re-enabled, it joins the hooks it overrides again, after those listed before it.
    late->SetEnabled(false);
    late->SetEnabled(true);
    g_calls.clear();
    world.Step(1);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"p:OnFrame", "p:OnLateFrame", "late:OnLateFrame"}));
}

TEST_F(LifecycleTest, KeptObjectsSurviveUnloadingTheirScene) {
    auto* kept = world.Create("Kept");
    auto* gone = world.Create("Gone");
    Ref<SceneObject> keptRef = kept;
    Ref<SceneObject> goneRef = gone;
    // Has to come before the unload, which destroys the scene's other objects.
    world.engine().KeepAcrossLoads(*kept);
    world.engine().UnloadScene(world.scene());
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(goneRef);
}

}  // namespace
}  // namespace sky
