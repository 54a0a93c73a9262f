/*
 * Pins down the order in which RenderQueue lists the renderers a camera draws. The tests build
 * named sprites and groups, and DrawOrder turns the built list into names, from the first drawn at
 * the bottom to the last drawn on top. Sorting goes by layer, then order, then depth, then
 * creation, and an enabled SortingGroup takes its place as one entry whose children are sorted
 * among themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

class RenderQueueTest : public ::testing::Test {
  protected:
    // z is local, so it is relative to the parent if there is one.
    SpriteRenderer* Sprite(const std::string& name, int layer, int order,
                           SceneObject* parent = nullptr, float z = 0.0f) {
        SceneObject* object = world.Create(name, parent);
        object->transform().SetLocalPosition({0.0f, 0.0f, z});
        auto* sprite = object->AddComponent<SpriteRenderer>();
        sprite->sortingLayer = layer;
        sprite->sortingOrder = order;
        return sprite;
    }
    SceneObject* Group(const std::string& name, int layer, int order,
                       SceneObject* parent = nullptr) {
        SceneObject* object = world.Create(name, parent);
        auto* group = object->AddComponent<SortingGroup>();
        group->sortingLayer = layer;
        group->sortingOrder = order;
        return object;
    }
    // Builds the queue afresh at each call, so a test can change the scene or the camera and
    // compare again.
    std::vector<std::string> DrawOrder() {
        std::vector<const Renderer*> list;
        queue.Build(*camera, list);
        std::vector<std::string> names;
        for (const Renderer* r : list) names.push_back(r->sceneObject().name());
        return names;
    }

    test::TestWorld world;
    // This initializer uses world, so world has to be declared first.
    Camera* camera = world.Create("Camera")->AddComponent<Camera>();
    RenderQueue queue;
};

TEST_F(RenderQueueTest, LayerThenOrderThenFarToNearThenCreation) {
    Sprite("top-layer", 2, -50);
    Sprite("high-order", 0, 9);
    // Larger z counts as farther away, so with equal layer and order z = 3 is drawn before z = -1.
    Sprite("near", 0, 1, nullptr, -1.0f);
    Sprite("far", 0, 1, nullptr, 3.0f);
    Sprite("first-made", 0, 0);
    Sprite("second-made", 0, 0);
    Sprite("bottom-layer", -1, 100);
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"bottom-layer", "first-made", "second-made",
                                                     "far", "near", "high-order", "top-layer"}));
}

TEST_F(RenderQueueTest, AGroupSortsItsChildrenTogetherAtTheGroupsPlace) {
    Sprite("before", 0, 0);
    SceneObject* group = Group("Group", 0, 5);
    // The orders 100 and -100 count only inside the group. Against "before" (0) and "after" (10)
    // the group's own 5 decides.
    Sprite("in-high", 0, 100, group);
    Sprite("in-low", 0, -100, group);
    Sprite("after", 0, 10);
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"before", "in-low", "in-high", "after"}));
}

TEST_F(RenderQueueTest, NestedGroupsAndARendererOnTheGroupObject) {
    SceneObject* outer = Group("Outer", 1, 0);
    // A renderer on the group's own object sorts among the children: inside Outer the order is
    // Inner (1), this sprite (3), outer-last (7). Layer 5 of inner-a matters only within Inner.
    outer->AddComponent<SpriteRenderer>()->sortingOrder = 3;
    SceneObject* inner = Group("Inner", 0, 1, outer);
    Sprite("inner-a", 5, 0, inner);
    Sprite("inner-b", 0, 0, inner);
    Sprite("outer-last", 0, 7, outer);
    Sprite("outside", 0, 999);
    EXPECT_EQ(DrawOrder(),
              (std::vector<std::string>{"outside", "inner-b", "inner-a", "Outer", "outer-last"}));
}

TEST_F(RenderQueueTest, DisabledGroupsDoNotGroupAndHiddenRenderersAreNotDrawn) {
    SceneObject* group = Group("Group", 0, 50);
    Sprite("child", 0, -1, group);
    Sprite("other", 0, 0);
    SpriteRenderer* disabled = Sprite("disabled", 0, 0);
    SpriteRenderer* inactive = Sprite("inactive", 0, 0);
    disabled->SetEnabled(false);
    inactive->sceneObject().SetActive(false);
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"other", "child"}));
    // Without the group its 50 no longer applies, so the child's own -1 puts it below "other".
    group->GetComponent<SortingGroup>()->SetEnabled(false);
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"child", "other"}));
}

TEST_F(RenderQueueTest, CullingMaskSkipsLayers) {
    Sprite("default", 0, 0);
    SpriteRenderer* background = Sprite("background", 0, 0);
    // This is the object's layer, matched against the bits of cullingMask, and is separate from
    // the renderer's sortingLayer. Layer 8 is bit 8.
    background->sceneObject().SetLayer(8);
    camera->cullingMask = ~(1 << 8);
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"default"}));
    camera->cullingMask = 1 << 8;
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"background"}));
}

}  // namespace
}  // namespace sky
