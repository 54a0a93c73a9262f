/*
 * Checks how a box collider gets its world shape and its body from the object tree. The tests
 * build objects with Box() in a headless world, change a transform, a component or a parent, and
 * probe the result with Physics2D point queries. Several of them query without stepping, which
 * pins down that pending changes reach a query by themselves. Where falling or resting matters,
 * the world is stepped and positions are compared afterwards. The last test fills a template's
 * fields by name through its type information and clones it into the world.
 */
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "PhysicsFixture.h"
#include "platform/core/TypeInfo.h"

namespace sky::test {
namespace {

using ColliderTest = PhysicsTest;

struct ScaleCase {
    const char* name;
    // GoogleTest finds this by argument-dependent lookup, so a failing case prints its name
    // instead of the raw bytes of the struct.
    friend void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }
    Vector3 parentScale;
    Vector3 ownScale;
    Vector2 size;
    Vector2 offset;
    Vector2 inside;   // a world point just inside the scaled box
    Vector2 outside;  // a world point just outside it
};

class ScaledBoxTest : public PhysicsTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaledBoxTest, BoxIsItsSizeTimesTheWorldScale) {
    const ScaleCase& c = GetParam();
    SceneObject* parent = world.Create("Parent");
    parent->transform().SetLocalScale(c.parentScale);
    SceneObject* box = Box("Box", {0.0f, 0.0f}, c.size, std::nullopt, parent);
    box->transform().SetLocalScale(c.ownScale);
    ColliderOf(box)->SetOffset(c.offset);
    EXPECT_EQ(Physics2D::OverlapPoint(c.inside), ColliderOf(box));
    EXPECT_EQ(Physics2D::OverlapPoint(c.outside), nullptr);
}

// Offsets scale along with sizes. In ScaledOffset the centre moves to 2 and the half width becomes
// 1, which puts the right edge at 3. In NegativeScale the centre flips to -2 while the box still
// covers a width of 2, so its far edge is at -3.
INSTANTIATE_TEST_SUITE_P(
    Scales, ScaledBoxTest,
    ::testing::Values(
        ScaleCase{"Unscaled", {1, 1, 1}, {1, 1, 1}, {1, 1}, {0, 0}, {0.49f, 0}, {0.51f, 0}},
        ScaleCase{"OwnScale", {1, 1, 1}, {2, 3, 1}, {1, 1}, {0, 0}, {0, 1.49f}, {0, 1.51f}},
        ScaleCase{"ParentScale", {2, 2, 1}, {1, 1, 1}, {1, 0.5f}, {0, 0}, {0.99f, 0}, {1.01f, 0}},
        ScaleCase{"ScaledOffset", {1, 1, 1}, {2, 2, 1}, {1, 1}, {1, 0}, {2.99f, 0}, {3.01f, 0}},
        ScaleCase{
            "NegativeScale", {1, 1, 1}, {-2, 1, 1}, {1, 1}, {1, 0}, {-2.99f, 0}, {-3.01f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// No step runs between the changes and the queries. The half width goes from 0.5 to 1 and back to
// 0.5, so x = 0.9 is outside, inside and outside again. The final query at 0.4 tells a shrunken
// shape from a lost one.
TEST_F(ColliderTest, ChangedSizeAndScaleRebuildTheShapeBeforeTheNextQuery) {
    SceneObject* box = Box("Box", {0.0f, 0.0f}, {1.0f, 1.0f}, kStatic);
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0.0f}), nullptr);
    ColliderOf(box)->SetSize({2.0f, 1.0f});
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0.0f}), ColliderOf(box));
    box->transform().SetLocalScale({0.5f, 1.0f, 1.0f});
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0.0f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0.4f, 0.0f}), ColliderOf(box));
}

TEST_F(ColliderTest, ChildColliderAttachesToTheNearestBodyUpTheTree) {
    SceneObject* root = world.Create("Root");
    root->AddComponent<Rigidbody2D>()->SetBodyType(kKinematic);
    SceneObject* middle = world.Create("Middle", root);
    Rigidbody2D* middleBody = middle->AddComponent<Rigidbody2D>();
    middleBody->SetBodyType(kKinematic);
    SceneObject* leaf = Box("Leaf", {1.0f, 0.0f}, {0.5f, 0.5f}, std::nullopt, middle);
    EXPECT_EQ(ColliderOf(leaf)->attachedRigidbody(), middleBody);

    middle->transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});  // swings the leaf to (0, 1)
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 1.0f}), ColliderOf(leaf));
    EXPECT_EQ(Physics2D::OverlapPoint({1.0f, 0.0f}), nullptr);

    // Losing the nearest body must hand the leaf to the next one up, here the root's. The middle
    // object keeps its rotation, so moving the root to x = 10 carries the leaf from (0, 1) to (10,
    // 1).
    world.engine().DestroyImmediate(middleBody);
    EXPECT_EQ(ColliderOf(leaf)->attachedRigidbody(), BodyOf(root));
    root->transform().SetPosition({10.0f, 0.0f});
    EXPECT_EQ(Physics2D::OverlapPoint({10.0f, 1.0f}), ColliderOf(leaf));
}

TEST_F(ColliderTest, ReparentedColliderMovesWithItsNewBody) {
    SceneObject* left = Box("Left", {-5.0f, 0.0f}, {1.0f, 1.0f}, kKinematic);
    SceneObject* right = Box("Right", {5.0f, 0.0f}, {1.0f, 1.0f}, kKinematic);
    SceneObject* part = Box("Part", {-5.0f, 2.0f}, {0.5f, 0.5f}, std::nullopt, left);
    part->SetParent(right, false);  // keeps its local offset (0, 2) under the new parent
    EXPECT_EQ(ColliderOf(part)->attachedRigidbody(), BodyOf(right));
    EXPECT_EQ(Physics2D::OverlapPoint({5.0f, 2.0f}), ColliderOf(part));
    // The part must follow its new body from here on: 10 plus its local 2 gives y = 12. The query
    // at (-5, 2) catches a shape left behind at the old parent.
    right->transform().SetPosition({5.0f, 10.0f});
    EXPECT_EQ(Physics2D::OverlapPoint({5.0f, 12.0f}), ColliderOf(part));
    EXPECT_EQ(Physics2D::OverlapPoint({-5.0f, 2.0f}), nullptr);
}

// The reverse of the order Box() uses, where the body comes first. A body added later has to adopt
// the collider already on its object and take its mass from it, and since no body type is set, the
// default one must fall.
TEST_F(ColliderTest, ColliderAddedBeforeItsBodyMovesWithIt) {
    SceneObject* box = world.Create("Box");
    box->AddComponent<BoxCollider2D>();
    Rigidbody2D* body = box->AddComponent<Rigidbody2D>();
    EXPECT_EQ(ColliderOf(box)->attachedRigidbody(), body);
    EXPECT_NEAR(body->mass(), 1.0f, 1e-5f);
    world.StepSeconds(0.5f);
    EXPECT_LT(box->transform().position().y, -0.5f);
}

TEST_F(ColliderTest, ColliderLeftWithoutABodyBecomesStatic) {
    SceneObject* box = Box("Box", {0.0f, 0.0f}, {1.0f, 1.0f}, kDynamic);
    world.engine().DestroyImmediate(BodyOf(box));
    EXPECT_EQ(ColliderOf(box)->attachedRigidbody(), nullptr);
    world.StepSeconds(0.5f);
    EXPECT_EQ(box->transform().position().y, 0.0f);
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), ColliderOf(box));
    box->transform().SetPosition({3.0f, 0.0f});  // a static collider still follows its transform
    EXPECT_EQ(Physics2D::OverlapPoint({3.0f, 0.0f}), ColliderOf(box));
}

// The ground's top face is at y = 0, so a unit box at rest has its centre at 0.5. Only the pair of
// layers 8 and 9 is switched off, which lets the ghost drop through while the solid box still
// lands. The setting is read back with its arguments swapped, because it belongs to the pair and
// not to an order.
TEST_F(ColliderTest, LayersThatDoNotCollideLetBodiesPass) {
    SceneObject* ground = Ground();
    ground->SetLayer(9);
    SceneObject* ghost = Box("Ghost", {-2.0f, 1.0f}, {1.0f, 1.0f}, kDynamic);
    ghost->SetLayer(8);
    SceneObject* solid = Box("Solid", {2.0f, 1.0f}, {1.0f, 1.0f}, kDynamic);
    Physics2D::SetLayerCollision(8, 9, false);
    EXPECT_FALSE(Physics2D::GetLayerCollision(9, 8));
    world.StepSeconds(1.0f);
    EXPECT_LT(ghost->transform().position().y, -1.0f);
    EXPECT_NEAR(solid->transform().position().y, 0.5f, 0.02f);
}

// A width of 0 gives the shape no area. The collider must warn exactly once, and its dynamic body
// must still end up with a mass above zero.
TEST_F(ColliderTest, ZeroSizedBoxIsReportedAndStillWorks) {
    SceneObject* box = Box("Flat", {0.0f, 0.0f}, {0.0f, 1.0f}, kDynamic);
    world.Step();
    EXPECT_EQ(world.log().Count(Log::Level::Warning, "PHYSICS: collider on Flat has no area"), 1);
    EXPECT_GT(BodyOf(box)->mass(), 0.0f);
}

/// Reads fields as the content loader does; references never resolve here.
class FieldReader final : public ReadContext {
  public:
    void Warn(std::string_view message) override { warnings.emplace_back(message); }
    Object* ResolveReference(const nlohmann::json&, bool) override { return nullptr; }
    void Read(Object& target, const char* field, const nlohmann::json& value) {
        const FieldInfo* info = target.Type().FindField(field);
        // A fatal assertion only returns from this helper, so after an unknown field name the
        // calling test carries on with its next line.
        ASSERT_NE(info, nullptr) << field;
        // The reader passes itself as the context, so complaints about a value end up in
        // `warnings`.
        info->read(target, value, *this);
    }
    std::vector<std::string> warnings;
};

TEST_F(ColliderTest, AuthoredFieldsLoadByNameAndSurviveCloning) {
    ASSERT_NE(TypeRegistry::Find("Rigidbody2D"), nullptr);
    ASSERT_NE(TypeRegistry::Find("BoxCollider2D"), nullptr);
    auto tmpl = std::make_unique<SceneObject>("Block");
    tmpl->transform().SetLocalPosition({0.0f, 3.0f, 0.0f});
    auto* body = static_cast<Rigidbody2D*>(tmpl->AttachComponent(std::make_unique<Rigidbody2D>()));
    auto* box =
        static_cast<BoxCollider2D*>(tmpl->AttachComponent(std::make_unique<BoxCollider2D>()));
    FieldReader reader;
    reader.Read(*body, "bodyType", "Kinematic");
    reader.Read(*body, "gravityScale", 0.5);
    reader.Read(*body, "freezeRotation", true);
    reader.Read(*body, "collisionDetection", "Continuous");
    reader.Read(*body, "simulated", true);
    reader.Read(*box, "size", {2.0, 0.5});
    reader.Read(*box, "offset", {0.0, 0.25});
    reader.Read(*box, "isTrigger", true);
    // An unknown enum name must add one warning and leave the earlier value alone, which is why
    // the clone is still expected to be kinematic.
    reader.Read(*body, "bodyType", "Floating");
    EXPECT_EQ(reader.warnings.size(), 1u);

    SceneObject* clone = world.engine().Instantiate(*tmpl);
    Rigidbody2D* cloneBody = BodyOf(clone);
    BoxCollider2D* cloneBox = ColliderOf(clone);
    EXPECT_EQ(cloneBody->bodyType(), kKinematic);
    EXPECT_EQ(cloneBody->gravityScale(), 0.5f);
    EXPECT_TRUE(cloneBody->freezeRotation());
    EXPECT_EQ(cloneBody->collisionDetection(), Rigidbody2D::CollisionDetection::Continuous);
    EXPECT_EQ(cloneBox->size(), (Vector2{2.0f, 0.5f}));
    EXPECT_TRUE(cloneBox->isTrigger());
    // This proves the offset was cloned too: 3 + 0.25 puts the centre at y = 3.25, and half of 0.5
    // puts the top at 3.5, between the two points.
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 3.4f}), cloneBox);
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 3.6f}), nullptr);
}

}  // namespace
}  // namespace sky::test
