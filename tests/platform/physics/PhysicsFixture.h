#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/TestWorld.h"

namespace sky::test {

/// A headless world with a physics module; one frame is one physics step.
class PhysicsTest : public ::testing::Test {
  protected:
    PhysicsTest() : world(0.02f) {
        physics = world.engine().AddModule(std::make_unique<PhysicsWorld>());
    }

    /// An object at `position` with a box collider of `size`, and a body unless `type` is empty.
    SceneObject* Box(const std::string& name, Vector2 position, Vector2 size,
                     std::optional<Rigidbody2D::BodyType> type, SceneObject* parent = nullptr) {
        SceneObject* object = world.Create(name, parent);
        object->transform().SetPosition(position);
        if (type) object->AddComponent<Rigidbody2D>()->SetBodyType(*type);
        object->AddComponent<BoxCollider2D>()->SetSize(size);
        return object;
    }
    SceneObject* Ground() { return Box("Ground", {0.0f, -0.5f}, {40.0f, 1.0f}, std::nullopt); }
    static Rigidbody2D* BodyOf(SceneObject* object) { return object->GetComponent<Rigidbody2D>(); }
    static BoxCollider2D* ColliderOf(SceneObject* object) {
        return object->GetComponent<BoxCollider2D>();
    }

    TestWorld world;
    PhysicsWorld* physics = nullptr;
};

inline constexpr auto kDynamic = Rigidbody2D::BodyType::Dynamic;
inline constexpr auto kKinematic = Rigidbody2D::BodyType::Kinematic;
inline constexpr auto kStatic = Rigidbody2D::BodyType::Static;

}  // namespace sky::test
