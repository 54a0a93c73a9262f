/*
 * Checks transforms in a hierarchy against values worked out by hand: conversion between local and
 * world space, what re-parenting keeps, and Euler angles taken through a quaternion and back. The
 * last two tests count the calls a TransformWatcher gets. A change to the watched object or to an
 * ancestor must reach it, and a destroyed object must also drop out of the watch count its living
 * ancestors keep. Angles are in degrees throughout.
 */
#include <gtest/gtest.h>

#include <functional>

#include "support/TestWorld.h"

namespace sky {
namespace {

// Compares each axis by itself, with eps as an absolute bound rather than a relative one.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, ChildUnderRotatedScaledParent) {
    test::TestWorld world;
    auto* parent = world.Create("Parent");
    parent->transform().SetPosition({10.0f, 0.0f, 0.0f});
    parent->transform().SetEulerAngles({0.0f, 0.0f, 90.0f});
    parent->transform().SetLocalScale({2.0f, 3.0f, 1.0f});
    auto* child = world.Create("Child", parent);
    child->transform().SetLocalPosition({1.0f, 1.0f, 0.0f});
    // scale (2, 3) then rotate 90°: (2, 3) -> (-3, 2); then translate.
    ExpectNear(child->transform().position(), {7.0f, 2.0f, 0.0f});
    // The same steps undone in reverse: (7, 2) less (10, 0) is (-3, 2), turned back by 90° is (2,
    // 3), divided by the scale is (1, 1).
    ExpectNear(parent->transform().InverseTransformPoint({7.0f, 2.0f, 0.0f}), {1.0f, 1.0f, 0.0f});

    // A world position is stored as a local one: (10, 4) less (10, 0) is (0, 4), turned back is
    // (4, 0), divided by (2, 3) is (2, 0).
    child->transform().SetPosition({10.0f, 4.0f, 0.0f});
    ExpectNear(child->transform().localPosition(), {2.0f, 0.0f, 0.0f});
    // The child was given no rotation, so the whole angle comes from the parent.
    EXPECT_NEAR(child->transform().eulerAngles().z, 90.0f, 1e-3f);
}

TEST(TransformTest, ReparentingKeepsWorldPose) {
    test::TestWorld world;
    auto* a = world.Create("A");
    a->transform().SetPosition({5.0f, 5.0f, 0.0f});
    a->transform().SetEulerAngles({0.0f, 0.0f, 30.0f});
    auto* b = world.Create("B");
    b->transform().SetPosition({1.0f, 2.0f, 0.0f});
    b->transform().SetEulerAngles({0.0f, 0.0f, 45.0f});

    // Without a second argument the world pose is kept, so the local angle has to become 45 - 30 =
    // 15.
    b->SetParent(a);
    ExpectNear(b->transform().position(), {1.0f, 2.0f, 0.0f});
    EXPECT_NEAR(b->transform().eulerAngles().z, 45.0f, 1e-3f);
    EXPECT_NEAR(b->transform().localEulerAngles().z, 15.0f, 1e-3f);
    EXPECT_EQ(world.scene().RootCount(), 1u);

    // With false the local pose is kept instead, and the local 15° becomes the world angle.
    b->SetParent(nullptr, false);
    EXPECT_NEAR(b->transform().eulerAngles().z, 15.0f, 1e-3f);
}

TEST(TransformTest, EulerRoundTrip) {
    const struct {
        Vector3 in;
    } cases[] = {{{0, 0, 0}}, {{0, 0, 270}}, {{30, 60, 10}}, {{0, 0, 359}}};
    // Angles must come back in the range they went in with: 270 and 359, not -90 and -1.
    for (const auto& c : cases) {
        const Vector3 out = Quaternion::Euler(c.in).EulerAngles();
        ExpectNear(out, c.in, 1e-2f);
    }
}

struct CountingWatcher final : TransformWatcher {
    void WorldPoseChanged() override { ++told; }
    int told = 0;
};

TEST(TransformTest, WatchersHearOfEveryWorldPoseChangeAndOnlyThose) {
    test::TestWorld world;
    auto* oldParent = world.Create("OldParent");
    auto* newParent = world.Create("NewParent");
    // Watched hangs two levels below OldParent, while Sibling shares that ancestor without being
    // one itself.
    auto* holder = world.Create("Holder", oldParent);
    auto* watched = world.Create("Watched", holder);
    auto* sibling = world.Create("Sibling", oldParent);
    CountingWatcher watcher;
    watched->transform().Watch(watcher);

    struct Step {
        const char* what;
        std::function<void()> act;
        int told;  // after the step, in total
    };
    // The steps run in order on one scene and told is a running total, so moving or dropping a
    // step changes what the later ones must expect.
    const Step steps[] = {
        {"own write",
         [&] {
             watched->transform().SetLocalPosition({1, 0, 0});
         },
         1},
        {"parent's write",
         [&] {
             holder->transform().SetEulerAngles({0, 0, 30});
         },
         2},
        {"grandparent's write",
         [&] {
             oldParent->transform().SetLocalScale({2, 2, 1});
         },
         3},
        {"a sibling's write",
         [&] {
             sibling->transform().SetLocalPosition({5, 0, 0});
         },
         3},
        {"an unrelated write",
         [&] {
             newParent->transform().SetLocalPosition({0, 3, 0});
         },
         3},
        {"re-parenting above it", [&] { holder->SetParent(newParent, false); }, 4},
        {"the new parent's write",
         [&] {
             // Shows that the watch followed the holder to its new ancestors; the step after this
             // one shows that the old parent has let go of it.
             newParent->transform().SetLocalPosition({0, 4, 0});
         },
         5},
        {"the old parent's write",
         [&] {
             oldParent->transform().SetLocalPosition({0, 9, 0});
         },
         5},
        {"after unwatching",
         [&] {
             watched->transform().Unwatch(watcher);
             watched->transform().SetLocalPosition({2, 0, 0});
             // Writes to an ancestor as well, since a watch left behind higher up would still
             // raise the total.
             newParent->transform().SetLocalPosition({0, 5, 0});
         },
         5},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(watcher.told, step.told) << step.what;
    }
}

TEST(TransformTest, DestroyingAWatchedObjectEndsItsWatchesUpThroughTheLivingParents) {
    test::TestWorld world;
    auto* root = world.Create("Root");
    auto* middle = world.Create("Middle", root);
    auto* watched = world.Create("Watched", middle);
    auto* kept = world.Create("Kept", root);
    CountingWatcher onWatched, onMiddle, onKept;
    watched->transform().Watch(onWatched);
    middle->transform().Watch(onMiddle);
    kept->transform().Watch(onKept);
    // Counts watches at any depth below: Watched is two levels down, Middle and Kept one.
    ASSERT_EQ(root->transform().watchedBelow(), 3);

    // Takes Watched down with it, so two of the three watches end at once.
    world.engine().DestroyImmediate(middle);  // a watcher that never unwatched, and one below it
    EXPECT_EQ(root->transform().watchedBelow(), 1) << "only the kept object's watch is left";
    root->transform().SetLocalPosition({1, 0, 0});
    EXPECT_EQ(onKept.told, 1);
    EXPECT_EQ(onWatched.told + onMiddle.told, 0) << "an ended watch is not told";
    watched->transform().Unwatch(onWatched);  // still in memory until the frame ends: harmless
    // The watch had already ended with its object, so unwatching must not take it off a second
    // time and leave 0.
    EXPECT_EQ(root->transform().watchedBelow(), 1);
}

}  // namespace
}  // namespace sky
