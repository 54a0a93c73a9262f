/*
 * Tests how decoration is scattered between a component's own height and the finish line. Build
 * puts together a small play scene, and controller->LoadLevel starts play, which makes the
 * environment clone its templates as children of its own object. Decorations then reads back the
 * clones still alive. The tests check spacing and bounds, the replacement of old clones on a
 * second load, and the inputs that must place nothing. Old clones are destroyed only at the end of
 * the frame, so a check that they are gone needs a world.Step() first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "flow/Character.h"
#include "flow/FinishLine.h"
#include "flow/GameController.h"
#include "flow/GameState.h"
#include "flow/MenuState.h"
#include "levels/GeneratedEnvironment.h"
#include "support/TestContent.h"

namespace skystack {
namespace {

// Holds the scene that Build fills. A test calls Build once, before it touches controller or
// environment, because both are null until then.
class GeneratedEnvironmentTest : public ::testing::Test {
  protected:
    /// A play scene with the character at y 0 and the finish line at `finishY`, and
    /// decoration at y 2 choosing from `templateCount` templates.
    void Build(float finishY, int templateCount) {
        auto* state = world.Create("GameState")->AddComponent<GameState>();
        world.Create("MenuState")->AddComponent<MenuState>();
        world.Create("Character")->AddComponent<Character>();
        world.Create("FinishLine")->transform().SetPosition({0.0f, finishY, 0.0f});
        world.engine().FindObject("FinishLine")->AddComponent<FinishLine>();
        auto* controllerObject = world.Create("GameController");
        // Kept inactive while gameState is assigned, so that whatever runs on activation already
        // finds the reference set. The environment object below is wired the same way.
        controllerObject->SetActive(false);
        controller = controllerObject->AddComponent<GameController>();
        controller->gameState = state;
        controllerObject->SetActive(true);

        for (int i = 0; i < templateCount; ++i) {
            templates.push_back(std::make_unique<sky::SceneObject>("Gfx" + std::to_string(i)));
        }
        auto* object = world.Create("Environment");
        object->SetActive(false);
        object->transform().SetPosition({0.0f, 2.0f, 0.0f});
        environment = object->AddComponent<GeneratedEnvironment>();
        for (const auto& t : templates) environment->_gfxs.emplace_back(t.get());
        environment->_gameController = controller;
        object->SetActive(true);
        world.Step();  // first frames: no play yet, so no distance and no decoration
    }

    // Entries whose object has been destroyed test false and are left out, so the result holds
    // live clones in placement order.
    std::vector<sky::SceneObject*> Decorations() const {
        std::vector<sky::SceneObject*> live;
        for (const auto& d : environment->spawned()) {
            if (d) live.push_back(d.Get());
        }
        return live;
    }

    sky::test::TestWorld world;
    // Declared after world because its initialiser uses world; members are initialised in
    // declaration order.
    sky::ContentModule& content =
        sky::test::AddTestContent(world, std::filesystem::path(SKYSTACK_TEST_FIXTURES) / "levels");
    GameController* controller = nullptr;
    GeneratedEnvironment* environment = nullptr;
    std::vector<std::unique_ptr<sky::SceneObject>> templates;
};

TEST_F(GeneratedEnvironmentTest, ScattersFromItsHeightUpToTheFinish) {
    Build(30.0f, 3);
    EXPECT_TRUE(Decorations().empty()) << "before play there is no finish line to reach";
    controller->LoadLevel(nullptr);
    // Read without a step in between, so the clones must be placed inside the LoadLevel call
    // itself.
    const std::vector<sky::SceneObject*> placed = Decorations();
    // Even with the widest gap of 14 the heights 2, 16 and 30 all lie below the limit of 32, so
    // three is the smallest possible count. The limit is the component's y 2 plus the 30 up to the
    // finish.
    ASSERT_GE(placed.size(), 3u);
    float previousY = 0.0f;
    for (size_t i = 0; i < placed.size(); ++i) {
        const sky::Vector3 p = placed[i]->transform().position();
        EXPECT_EQ(placed[i]->parent(), &environment->sceneObject());
        EXPECT_GE(p.x, -5.0f);
        EXPECT_LE(p.x, 5.0f);
        EXPECT_EQ(p.z, 0.0f);
        EXPECT_LT(p.y, 32.0f);
        if (i == 0) {
            EXPECT_EQ(p.y, 2.0f) << "the first sits exactly at the component's height";
        } else {
            EXPECT_GE(p.y - previousY, 4.0f);
            EXPECT_LE(p.y - previousY, 14.0f);
        }
        previousY = p.y;
    }
}

TEST_F(GeneratedEnvironmentTest, EachLoadReplacesTheLastDecoration) {
    Build(60.0f, 2);
    controller->LoadLevel(nullptr);
    // References instead of raw pointers, since they turn false when their object dies and can be
    // tested after the step.
    std::vector<sky::Ref<sky::SceneObject>> first;
    for (sky::SceneObject* d : Decorations()) first.emplace_back(d);
    controller->LoadLevel(nullptr);
    // Taken before the step, while the old clones may still exist. It equals the later child count
    // only if spawned() has already dropped them.
    const size_t second = Decorations().size();
    world.Step();
    for (const auto& d : first) EXPECT_FALSE(d) << "gone once the frame has ended";
    EXPECT_EQ(environment->sceneObject().ChildCount(), second);
}

TEST_F(GeneratedEnvironmentTest, OneTemplateGivesOnlyItsClones) {
    Build(40.0f, 1);
    controller->LoadLevel(nullptr);
    ASSERT_FALSE(Decorations().empty());
    for (sky::SceneObject* d : Decorations()) EXPECT_EQ(d->name(), "Gfx0");
}

struct EmptyCase {
    float finishY;
    int templates;
};

class GeneratedEnvironmentEmptyTest : public GeneratedEnvironmentTest,
                                      public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(GeneratedEnvironmentEmptyTest, PlacesNothing) {
    Build(GetParam().finishY, GetParam().templates);
    controller->LoadLevel(nullptr);
    EXPECT_TRUE(Decorations().empty());
    EXPECT_EQ(environment->sceneObject().ChildCount(), 0u);
}

// The first case has height but nothing to choose from. The other two have templates, but a finish
// at or below the character leaves no height, so not even the first piece at the component's own
// height may appear.
INSTANTIATE_TEST_SUITE_P(NoTemplatesOrNoHeight, GeneratedEnvironmentEmptyTest,
                         ::testing::Values(EmptyCase{30.0f, 0}, EmptyCase{0.0f, 2},
                                           EmptyCase{-10.0f, 2}));

}  // namespace
}  // namespace skystack
