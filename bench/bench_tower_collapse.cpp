// Physics overhead: 300 boxes collapsing through 50 kinematic movers for 600 steps, run once
// through the engine's components and frame loop and once on a bare b2World with the same
// bodies. Prints both per-step times and their ratio.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

// Runs one scene twice, through sky::Engine and directly on Box2D, and compares cost per step.
// BoxCentre and MoverCentre supply the positions for both paths, so the starting layout and the
// movers' course are shared. Each path times its own loop of move, step and circle cast, and
// returns a Result. Because main compares heights and hits for exact equality, a change to sizes,
// creation order, time keeping or solver settings on one side has to be made on the other too.
constexpr int kBoxes = 300;
constexpr int kMovers = 50;
constexpr int kSteps = 600;
constexpr float kStep = 0.02f;
constexpr float kPi = 3.14159f;

// Three columns 1.5 apart and 100 rows 0.5 apart. Box 0 sits near x -1.5 at height 0.25, resting
// on the ground's top at 0, and box 4 at column 1, row 1, height 0.75. With boxes 0.5 tall the
// rows just touch, and the sine shifts each box sideways by at most 0.05 so the stacks are not
// perfectly straight.
sky::Vector2 BoxCentre(int i) {
    const int column = i % 3;
    const int row = i / 3;
    return {(column - 1) * 1.5f + 0.05f * std::sin(static_cast<float>(i)), 0.25f + 0.5f * row};
}

// Swings between x 2 and -2 with a period of 2 seconds, or 100 steps, so 600 steps make six full
// swings. Mover j keeps the height 1 + j, from 1 to 50.
sky::Vector2 MoverCentre(int j, float t) { return {2.0f * std::cos(kPi * t), 1.0f + j}; }

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The engine path --------------------------------------------------------------------------

/// Moves its kinematic body by writing its transform before each step.
class Mover final : public sky::Component {
    SKY_TYPE(Mover)
  public:
    int index = 0;

  protected:
    void OnPhysicsStep() override {
        // Time advances before the position is set, so the first step already uses 0.02. RunBare
        // adds up its time in the same order and the same float type, which keeps the positions
        // identical.
        _t += kStep;
        transform().SetPosition(MoverCentre(index, _t));
    }

  private:
    float _t = 0.0f;
};

SKY_DEFINE_TYPE(Mover) {}

/// An object with a box collider and, unless static, a body; set up before it goes live.
sky::SceneObject* MakeBox(sky::Engine& engine, sky::Vector2 centre, sky::Vector2 size,
                          const sky::Rigidbody2D::BodyType* type) {
    sky::SceneObject* object = engine.CreateObject("Box");
    // The object is still inactive on return; the caller has to activate it.
    object->SetActive(false);
    object->transform().SetPosition(centre);
    if (type != nullptr) object->AddComponent<sky::Rigidbody2D>()->SetBodyType(*type);
    object->AddComponent<sky::BoxCollider2D>()->SetSize(size);
    return object;
}

struct Result {
    double msPerStep = 0.0;
    float checksum = 0.0f;  // the tower's final heights, to see both runs simulate alike
    // Circle cast hits summed over all steps.
    size_t hits = 0;
};

Result RunEngine() {
    sky::Engine engine;
    engine.CreateScene("Tower");
    engine.AddModule(std::make_unique<sky::PhysicsWorld>());
    std::vector<sky::SceneObject*> objects;
    objects.push_back(MakeBox(engine, {0.0f, -0.5f}, {40.0f, 1.0f}, nullptr));
    const auto dynamic = sky::Rigidbody2D::BodyType::Dynamic;
    const auto kinematic = sky::Rigidbody2D::BodyType::Kinematic;
    std::vector<sky::SceneObject*> boxes;
    for (int i = 0; i < kBoxes; ++i) {
        boxes.push_back(MakeBox(engine, BoxCentre(i), {1.0f, 0.5f}, &dynamic));
        objects.push_back(boxes.back());
    }
    for (int j = 0; j < kMovers; ++j) {
        sky::SceneObject* mover = MakeBox(engine, MoverCentre(j, 0.0f), {1.0f, 0.2f}, &kinematic);
        mover->AddComponent<Mover>()->index = j;
        objects.push_back(mover);
    }
    // Objects go live as ground, boxes, movers, the order in which RunBare creates its bodies.
    // Box2D's results can depend on that order.
    for (sky::SceneObject* object : objects) object->SetActive(true);

    Result result;
    const Clock::time_point start = Clock::now();
    for (int step = 0; step < kSteps; ++step) {
        engine.Frame(kStep);
        // The cast is part of the timed work. It runs from height 200 down to -200 after the step,
        // through the middle of the tower to the ground.
        result.hits += sky::Physics2D::CircleCastAll({0.0f, 200.0f}, 0.5f, {0.0f, -1.0f}, 400.0f,
                                                     sky::Physics2D::kAllLayers)
                           .size();
    }
    result.msPerStep = Milliseconds(Clock::now() - start) / kSteps;
    // Read after the clock has stopped, so summing the heights costs the measurement nothing.
    for (sky::SceneObject* box : boxes) result.checksum += box->transform().position().y;
    return result;
}

// The bare path ----------------------------------------------------------------------------

b2Body* MakeBareBox(b2World& world, b2BodyType type, sky::Vector2 centre, sky::Vector2 size) {
    b2BodyDef def;
    def.type = type;
    def.position.Set(centre.x, centre.y);
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape shape;
    // SetAsBox takes half extents, hence the halving of the full size.
    shape.SetAsBox(size.x * 0.5f, size.y * 0.5f);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    // Density and friction must agree with those of the engine path's colliders, or the two towers
    // would fall differently.
    fixture.density = 1.0f;
    fixture.friction = 0.4f;
    // Box2D copies the shape into the fixture, so the local shape may go out of scope. The world
    // owns the returned body.
    body->CreateFixture(&fixture);
    return body;
}

class Collect final : public b2QueryCallback {
  public:
    bool ReportFixture(b2Fixture* fixture) override {
        fixtures.push_back(fixture);
        // Returning true carries on with the query; false would end it at the first fixture.
        return true;
    }
    std::vector<b2Fixture*> fixtures;
};

/// The same cast by hand: swept bounds in the broad-phase, b2ShapeCast per candidate.
size_t BareCircleCast(b2World& world, b2Vec2 origin, float radius, float distance) {
    Collect collect;
    b2AABB swept;
    // Covers the circle along its whole way. For the cast used here, radius 0.5 from height 200
    // over 400 units, the box spans -0.5 to 0.5 across and -200.5 to 200.5 in height.
    swept.lowerBound.Set(origin.x - radius, origin.y - distance - radius);
    swept.upperBound.Set(origin.x + radius, origin.y + radius);
    world.QueryAABB(&collect, swept);
    b2CircleShape circle;
    circle.m_radius = radius;
    std::vector<float> distances;
    for (b2Fixture* fixture : collect.fixtures) {
        b2ShapeCastInput input;
        input.proxyA.Set(fixture->GetShape(), 0);
        input.proxyB.Set(&circle, 0);
        input.transformA = fixture->GetBody()->GetTransform();
        input.transformB.Set(origin, 0.0f);
        input.translationB.Set(0.0f, -distance);
        b2ShapeCastOutput output;
        // The bounds query only yields candidates; the shape cast decides. Lambda is the fraction
        // of the way travelled at contact, so 0.5 of 400 units means a distance of 200.
        if (b2ShapeCast(&output, &input)) distances.push_back(output.lambda * distance);
    }
    // The count returned does not depend on this order, but the sort is part of the timed cost.
    std::stable_sort(distances.begin(), distances.end());
    return distances.size();
}

Result RunBare() {
    b2World world(b2Vec2(0.0f, -9.81f));
    MakeBareBox(world, b2_staticBody, {0.0f, -0.5f}, {40.0f, 1.0f});
    std::vector<b2Body*> boxes;
    for (int i = 0; i < kBoxes; ++i) {
        boxes.push_back(MakeBareBox(world, b2_dynamicBody, BoxCentre(i), {1.0f, 0.5f}));
    }
    std::vector<b2Body*> movers;
    for (int j = 0; j < kMovers; ++j) {
        movers.push_back(MakeBareBox(world, b2_kinematicBody, MoverCentre(j, 0.0f), {1.0f, 0.2f}));
    }

    Result result;
    float t = 0.0f;
    const Clock::time_point start = Clock::now();
    for (int step = 0; step < kSteps; ++step) {
        t += kStep;
        for (int j = 0; j < kMovers; ++j) {
            const sky::Vector2 p = MoverCentre(j, t);
            movers[static_cast<size_t>(j)]->SetTransform(b2Vec2(p.x, p.y), 0.0f);
            // SetTransform gives the body no velocity and does not wake it. Without this call a
            // mover could fall asleep as if it were at rest.
            movers[static_cast<size_t>(j)]->SetAwake(true);
        }
        // Takes the iteration counts from PhysicsWorld, so a change there reaches both runs.
        world.Step(kStep, sky::PhysicsWorld::kVelocityIterations,
                   sky::PhysicsWorld::kPositionIterations);
        result.hits += BareCircleCast(world, b2Vec2(0.0f, 200.0f), 0.5f, 400.0f);
    }
    result.msPerStep = Milliseconds(Clock::now() - start) / kSteps;
    for (b2Body* box : boxes) result.checksum += box->GetPosition().y;
    return result;
}

}  // namespace

int main() {
    sky::Log::SetQuiet(true);
    const Result engine = RunEngine();
    const Result bare = RunBare();
    // Exact float comparison: a difference in the last bit counts as a different run. A mismatch
    // is reported on stderr, yet the timings are still printed and the exit code stays 0.
    if (engine.checksum != bare.checksum || engine.hits != bare.hits) {
        std::fprintf(stderr,
                     "tower-collapse: the runs differ (heights %.4f vs %.4f, hits %zu vs %zu)\n",
                     engine.checksum, bare.checksum, engine.hits, bare.hits);
    }
    // A ratio of 1 means no overhead; 0.6 ms against 0.5 ms gives 1.20.
    std::printf("tower-collapse engine_ms_per_step: %.3f bare_ms_per_step: %.3f ratio: %.2f\n",
                engine.msPerStep, bare.msPerStep, engine.msPerStep / bare.msPerStep);
    return 0;
}
