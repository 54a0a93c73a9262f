/*
 * Pins down the results of the Physics2D queries: circle casts, line casts and overlap tests. Each
 * test places boxes at known coordinates, runs a query and compares the hits with distances worked
 * out by hand. Casts report the nearest hit first, ties follow creation order, and a shape that
 * already overlaps the start counts as distance zero. Layer masks, filters and disabled colliders
 * narrow the results, and CircleCast is held to the first entry of CircleCastAll. Queries with NaN
 * input must log an error and find nothing.
 */
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace sky::test {
namespace {

class QueryTest : public PhysicsTest {
  protected:
    /// Three frozen blocks 1 x 0.5 stacked from y = 0.25.
    std::vector<SceneObject*> Stack() {
        std::vector<SceneObject*> blocks;
        // The index grows upwards and neighbours share a face: the tops are at 0.5, 1.0 and 1.5,
        // so Block2 is the first one a cast from above meets.
        for (int i = 0; i < 3; ++i) {
            blocks.push_back(
                Box("Block" + std::to_string(i), {0.0f, 0.25f + 0.5f * i}, {1.0f, 0.5f}, kStatic));
        }
        return blocks;
    }
    // Keeps the order of the hits, so comparing the names checks the sorting as well as the
    // contents. Every hit must have a collider, since it is dereferenced.
    static std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
        std::vector<std::string> names;
        for (const RaycastHit2D& hit : hits) names.push_back(hit.collider->sceneObject().name());
        return names;
    }
};

struct DistanceCase {
    const char* name;
    friend void PrintTo(const DistanceCase& c, std::ostream* os) { *os << c.name; }
    float distance;
};

class CircleCastDistanceTest : public QueryTest,
                               public ::testing::WithParamInterface<DistanceCase> {};

// The expected order is the reverse of creation, which shows that hits are sorted by distance and
// not merely listed as made.
TEST_P(CircleCastDistanceTest, DownwardCastOverAStackReportsTheTopBlockFirst) {
    Stack();
    const auto hits =
        Physics2D::CircleCastAll({0.0f, 10.0f}, 0.5f, {0.0f, -1.0f}, GetParam().distance);
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"Block2", "Block1", "Block0"}));
    // The circle stops with its edge on the top face at y = 1.5.
    EXPECT_NEAR(hits[0].distance, 10.0f - 1.5f - 0.5f, 1e-3f);
    // The point lies on the block's surface, while the distance is measured along the path of the
    // circle's centre, which stops half a unit higher at y = 2.
    EXPECT_NEAR(hits[0].point.y, 1.5f, 1e-3f);
    EXPECT_NEAR(hits[0].point.x, 0.0f, 1e-3f);
    EXPECT_NEAR(hits[0].normal.x, 0.0f, 1e-4f);
    EXPECT_NEAR(hits[0].normal.y, 1.0f, 1e-4f);
    EXPECT_LT(hits[0].distance, hits[1].distance);
}

// The two extreme lengths must give the same hits as 50. They are worth their own cases because
// simple arithmetic breaks on them: with a direction whose x is 0, 0 times infinity is NaN.
INSTANTIATE_TEST_SUITE_P(
    Distances, CircleCastDistanceTest,
    ::testing::Values(DistanceCase{"Finite", 50.0f},
                      DistanceCase{"LargestFloat", std::numeric_limits<float>::max()},
                      DistanceCase{"Infinite", std::numeric_limits<float>::infinity()}),
    [](const auto& info) { return std::string(info.param.name); });

// With a distance of 7 the circle's lower edge ends at 10 - 7 - 0.5 = 2.5, a full unit above the
// stack. With 16 it hits after 8, and the fraction is that share of the requested distance, 0.5.
TEST_F(QueryTest, CircleCastStopsAtItsDistanceAndReportsTheFraction) {
    Stack();
    EXPECT_TRUE(Physics2D::CircleCastAll({0.0f, 10.0f}, 0.5f, {0.0f, -1.0f}, 7.0f).empty());
    const auto hits = Physics2D::CircleCastAll({0.0f, 10.0f}, 0.5f, {0.0f, -1.0f}, 16.0f);
    ASSERT_FALSE(hits.empty());
    EXPECT_NEAR(hits[0].fraction, 8.0f / 16.0f, 1e-4f);
}

// The default mask leaves out the ignore-raycast layer, so Block1 returns once all layers are
// asked for. The disabled Block2 stays out in both casts, because no mask brings it back.
TEST_F(QueryTest, CircleCastMissesDisabledAndMaskedColliders) {
    std::vector<SceneObject*> blocks = Stack();
    ColliderOf(blocks[2])->SetEnabled(false);
    blocks[1]->SetLayer(Physics2D::kIgnoreRaycastLayer);
    EXPECT_EQ(Names(Physics2D::CircleCastAll({0.0f, 10.0f}, 0.5f, {0.0f, -1.0f})),
              (std::vector<std::string>{"Block0"}));
    EXPECT_EQ(Names(Physics2D::CircleCastAll({0.0f, 10.0f}, 0.5f, {0.0f, -1.0f},
                                             std::numeric_limits<float>::infinity(),
                                             Physics2D::kAllLayers)),
              (std::vector<std::string>{"Block1", "Block0"}));
}

TEST_F(QueryTest, CircleCastLeavesOutWhatItsFilterRefusesAndKeepsTheOrderOfTheRest) {
    std::vector<SceneObject*> blocks = Stack();
    const auto notMiddle = [&](const Collider2D& c) { return &c.sceneObject() != blocks[1]; };
    const auto hits = Physics2D::CircleCastAll({0.0f, 10.0f}, 0.5f, {0.0f, -1.0f},
                                               std::numeric_limits<float>::infinity(),
                                               Physics2D::kDefaultRaycastLayers, notMiddle);
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"Block2", "Block0"}));
    EXPECT_NEAR(hits[0].distance, 10.0f - 1.5f - 0.5f, 1e-3f);
    // Block0's top is at y = 0.5, so the circle travels 10 - 0.5 - 0.5 = 9. A refused block must
    // not shorten or end the cast for those behind it.
    EXPECT_NEAR(hits[1].distance, 10.0f - 0.5f - 0.5f, 1e-3f);
}

TEST_F(QueryTest, ShapesOverlappingTheStartAreHitAtDistanceZero) {
    Stack();
    SceneObject* falling = Box("Falling", {0.0f, 1.6f}, {1.0f, 0.5f}, kKinematic);
    // The circle covers y from 1.1 to 2.1 at the start. It overlaps Block2, which ends at 1.5, and
    // Falling, which begins at 1.35, so both are at distance 0 and creation order puts Block2
    // first. Block1 ends at 1.0 and follows after 0.1.
    const auto hits = Physics2D::CircleCastAll({0.0f, 1.6f}, 0.5f, {0.0f, -1.0f});
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"Block2", "Falling", "Block1", "Block0"}));
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[1].distance, 0.0f);
    EXPECT_EQ(hits[1].collider, ColliderOf(falling));
    EXPECT_EQ(hits[0].normal, (Vector2{0.0f, 1.0f}));
}

TEST_F(QueryTest, EqualDistancesKeepCreationOrder) {
    // Three blocks in one place; the broad-phase may list them in any order.
    for (const char* name : {"Made1", "Made2", "Made3"}) {
        Box(name, {0.0f, 0.0f}, {1.0f, 1.0f}, kStatic);
    }
    const auto hits = Physics2D::CircleCastAll({0.0f, 5.0f}, 0.5f, {0.0f, -1.0f});
    ASSERT_EQ(hits.size(), 3u);
    // Confirms a true tie first, as the order of names would otherwise only show sorting by
    // distance.
    EXPECT_EQ(hits[0].distance, hits[2].distance);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Made1", "Made2", "Made3"}));
}

// No step runs after the move, so the cast itself has to pick up the new transform. The second
// cast checks that nothing remains at the old place.
TEST_F(QueryTest, CastSeesTransformsWrittenThisFrame) {
    SceneObject* block = Box("Block", {0.0f, 0.0f}, {1.0f, 1.0f}, kDynamic);
    BodyOf(block)->SetBodyType(kStatic);
    block->transform().SetPosition({4.0f, 0.0f});
    const auto hits = Physics2D::CircleCastAll({4.0f, 10.0f}, 0.25f, {0.0f, -1.0f});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].point.y, 0.5f, 1e-3f);
    EXPECT_TRUE(Physics2D::CircleCastAll({0.0f, 10.0f}, 0.25f, {0.0f, -1.0f}).empty());
}

TEST_F(QueryTest, SidewaysCastHitsTheFacingSide) {
    Box("Block", {0.0f, 0.0f}, {2.0f, 2.0f}, std::nullopt);
    const auto hits = Physics2D::CircleCastAll({-5.0f, 0.0f}, 0.5f, Vector2{1.0f, 0.0f}, 100.0f);
    ASSERT_EQ(hits.size(), 1u);
    // The left face is at x = -1, so the centre stops at -1.5, which is 3.5 from its start at -5.
    EXPECT_NEAR(hits[0].distance, 3.5f, 1e-3f);
    EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(hits[0].point.x, -1.0f, 1e-3f);
}

TEST_F(QueryTest, LinecastIgnoresMaskedLayersAndReturnsTheHitNormal) {
    SceneObject* front = Box("Front", {2.0f, 0.0f}, {1.0f, 1.0f}, std::nullopt);
    front->SetLayer(5);
    SceneObject* back = Box("Back", {5.0f, 0.0f}, {1.0f, 1.0f}, std::nullopt);
    back->SetLayer(6);

    RaycastHit2D hit = Physics2D::Linecast({0.0f, 0.0f}, {10.0f, 0.0f}, Physics2D::kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, ColliderOf(front));

    // The mask holds one bit per layer, so 1 << 6 looks only at layer 6 and passes through Front.
    // Back begins at x = 4.5, which is 0.45 of the 10 units.
    hit = Physics2D::Linecast({0.0f, 0.0f}, {10.0f, 0.0f}, 1 << 6);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, ColliderOf(back));
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.fraction, 0.45f, 1e-5f);

    EXPECT_FALSE(Physics2D::Linecast({0.0f, 0.0f}, {10.0f, 0.0f}, 1 << 7));
    // The layer matches here, but the line ends at x = 3, short of Back's face at 4.5.
    EXPECT_FALSE(Physics2D::Linecast({0.0f, 0.0f}, {3.0f, 0.0f}, 1 << 6));
}

TEST_F(QueryTest, LinecastFromInsideAColliderHitsItAtTheStart) {
    SceneObject* box = Box("Box", {0.0f, 0.0f}, {2.0f, 2.0f}, std::nullopt);
    const RaycastHit2D hit = Physics2D::Linecast({0.2f, 0.0f}, {5.0f, 0.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, ColliderOf(box));
    EXPECT_EQ(hit.distance, 0.0f);
    EXPECT_EQ(hit.point, (Vector2{0.2f, 0.0f}));
    // A line of no length is accepted, and in empty space it finds nothing.
    EXPECT_FALSE(Physics2D::Linecast({3.0f, 3.0f}, {3.0f, 3.0f}));
}

TEST_F(QueryTest, OverlapPointAndBox) {
    SceneObject* box = Box("Box", {0.0f, 0.0f}, {2.0f, 1.0f}, std::nullopt);
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0.4f}), ColliderOf(box));
    EXPECT_EQ(Physics2D::OverlapPoint({1.1f, 0.0f}), nullptr);
    // The box ends at x = 1. A query box 1.2 wide around 1.5 starts at 0.9 and overlaps, while one
    // 0.8 wide starts at 1.1 and does not.
    EXPECT_EQ(Physics2D::OverlapBox({1.5f, 0.0f}, {1.2f, 0.2f}, 0.0f), ColliderOf(box));
    EXPECT_EQ(Physics2D::OverlapBox({1.5f, 0.0f}, {0.8f, 0.2f}, 0.0f), nullptr);
    // Turned upright the query box reaches no further than half its width.
    EXPECT_EQ(Physics2D::OverlapBox({1.5f, 0.0f}, {1.2f, 0.2f}, 90.0f), nullptr);
    box->SetLayer(Physics2D::kIgnoreRaycastLayer);
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr);
}

// Runs both casts with identical arguments and demands identical results, so CircleCast may stop
// early but may not choose differently. The cases vary how far down the nearest box lies, from
// overlapping the start to thousands of units away.
TEST(CircleCastTest, GivesTheFirstHitOfCircleCastAllWhereverItLies) {
    struct Case {
        const char* name;
        float top;  // of the nearest box under the cast, which starts at y = 0
        float distance = std::numeric_limits<float>::infinity();
        Vector2 direction{0.0f, -1.0f};
        bool refuseNearest = false;
        bool hits = true;
    };
    const Case cases[] = {
        {"overlapping the start", 0.2f},
        {"within the first stretch", -1.0f},
        {"just past a stretch's end", -4.7f},
        {"just before a stretch's end", -11.2f},
        {"far down", -900.0f},
        {"past the last stretch's start", -6000.0f},
        {"beyond the cast's distance", -20.0f, 10.0f, {0.0f, -1.0f}, false, false},
        {"with a standing circle", -0.3f, 5.0f, {0.0f, 0.0f}},
        {"the nearest refused", -3.0f, std::numeric_limits<float>::infinity(), {0.0f, -1.0f}, true},
        {"nothing under it",
         -3.0f,
         std::numeric_limits<float>::infinity(),
         {0.0f, 1.0f},
         false,
         false},
    };
    for (const Case& c : cases) {
        // Each case gets a world of its own, so that boxes from earlier cases cannot be hit and
        // creation order starts afresh.
        TestWorld world(0.02f);
        world.engine().AddModule(std::make_unique<PhysicsWorld>());
        // Two boxes side by side at the nearest height (a tie), and more further down.
        std::vector<SceneObject*> boxes;
        for (const Vector2 at : {Vector2{0.3f, c.top - 0.5f}, Vector2{-0.3f, c.top - 0.5f},
                                 Vector2{0.0f, c.top - 3.0f}, Vector2{0.0f, c.top - 40.0f}}) {
            SceneObject* box = world.Create("Box" + std::to_string(boxes.size()));
            box->transform().SetPosition(at);
            box->AddComponent<BoxCollider2D>()->SetSize({0.5f, 1.0f});
            boxes.push_back(box);
        }
        // When the nearest are refused, only centres more than 1 below `top` pass. With top = -3
        // the tied pair at y = -3.5 is turned down and the box at -6 becomes the first hit.
        const ColliderFilter accept = [&](const Collider2D& collider) {
            return !c.refuseNearest || collider.transform().position().y < c.top - 1.0f;
        };
        const std::vector<RaycastHit2D> all = Physics2D::CircleCastAll(
            {0.0f, 0.0f}, 0.5f, c.direction, c.distance, Physics2D::kAllLayers, accept);
        const RaycastHit2D first = Physics2D::CircleCast({0.0f, 0.0f}, 0.5f, c.direction,
                                                         c.distance, Physics2D::kAllLayers, accept);
        ASSERT_EQ(!all.empty(), c.hits) << c.name;
        ASSERT_EQ(bool(first), c.hits) << c.name;
        // Cases that expect no hit end here, since front() must not be called on an empty vector.
        if (!first) continue;
        // These compare exactly, without a tolerance. The collider check also settles the tie:
        // both casts must pick the same one of the two level boxes.
        EXPECT_EQ(first.collider, all.front().collider) << c.name;
        EXPECT_EQ(first.distance, all.front().distance) << c.name;
        EXPECT_EQ(first.point, all.front().point) << c.name;
        EXPECT_EQ(first.normal, all.front().normal) << c.name;
        EXPECT_EQ(first.fraction, all.front().fraction) << c.name;
    }
}

TEST_F(QueryTest, BadQueriesAreLoggedAndFindNothing) {
    Box("Box", {0.0f, 0.0f}, {1.0f, 1.0f}, std::nullopt);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN is tried as an origin, as a radius and as an end point. The count of 3 below means each
    // bad query logs exactly one error.
    EXPECT_TRUE(Physics2D::CircleCastAll({nan, 0.0f}, 0.5f, {0.0f, -1.0f}).empty());
    EXPECT_FALSE(Physics2D::CircleCast({0.0f, 0.0f}, nan, {0.0f, -1.0f}));
    EXPECT_FALSE(Physics2D::Linecast({0.0f, nan}, {0.0f, 1.0f}));
    EXPECT_EQ(world.log().Count(Log::Level::Error, "PHYSICS:"), 3);
    // A zero direction only finds what overlaps the circle where it stands.
    EXPECT_EQ(Physics2D::CircleCastAll({0.0f, 0.9f}, 0.5f, {0.0f, 0.0f}).size(), 1u);
    EXPECT_TRUE(Physics2D::CircleCastAll({0.0f, 3.0f}, 0.5f, {0.0f, 0.0f}).empty());
}

}  // namespace
}  // namespace sky::test
