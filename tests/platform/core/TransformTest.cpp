#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace sky {
namespace {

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
    ExpectNear(parent->transform().InverseTransformPoint({7.0f, 2.0f, 0.0f}), {1.0f, 1.0f, 0.0f});

    child->transform().SetPosition({10.0f, 4.0f, 0.0f});
    ExpectNear(child->transform().localPosition(), {2.0f, 0.0f, 0.0f});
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

    b->SetParent(a);
    ExpectNear(b->transform().position(), {1.0f, 2.0f, 0.0f});
    EXPECT_NEAR(b->transform().eulerAngles().z, 45.0f, 1e-3f);
    EXPECT_NEAR(b->transform().localEulerAngles().z, 15.0f, 1e-3f);
    EXPECT_EQ(world.scene().RootCount(), 1u);

    b->SetParent(nullptr, false);
    EXPECT_NEAR(b->transform().eulerAngles().z, 15.0f, 1e-3f);
}

TEST(TransformTest, EulerRoundTrip) {
    const struct {
        Vector3 in;
    } cases[] = {{{0, 0, 0}}, {{0, 0, 270}}, {{30, 60, 10}}, {{0, 0, 359}}};
    for (const auto& c : cases) {
        const Vector3 out = Quaternion::Euler(c.in).EulerAngles();
        ExpectNear(out, c.in, 1e-2f);
    }
}

}  // namespace
}  // namespace sky
