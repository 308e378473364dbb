// A headless engine with a PhysicsSystem and helpers that build collider objects.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody2d.h"

namespace rot::testing {

// Base fixture for the physics tests. Log lines go to logLines instead of stderr, so a test can
// look for a warning with logged(). The fixture does not step the engine; a test that needs a step
// asks for it.
class PhysicsTest : public ::testing::Test {
  protected:
    PhysicsTest() : physics(engine.addSystem(std::make_unique<PhysicsSystem>())) {
        log::setStderr(false);
        log::setSink([this](log::Level, std::string_view line) { logLines.emplace_back(line); });
    }
    ~PhysicsTest() override {
        // The sink captures this, and logLines is destroyed before engine. Detaching it here keeps
        // anything logged during engine shutdown from reaching a dead vector.
        log::setSink(nullptr);
        log::setStderr(true);
    }

    GameObject& box(std::string name, Vec2 at, Vec2 size = {1, 1}, int layer = 0,
                    GameObject* parent = nullptr) {
        GameObject& o = engine.create(std::move(name), parent);
        // Layer and position are set before the collider is added, so it joins an object that
        // already has both.
        o.setLayer(layer);
        o.setWorldPosition({at.x, at.y, 0});
        o.add<BoxCollider2D>().setSize(size);
        return o;
    }
    GameObject& circle(std::string name, Vec2 at, float radius = 0.5f, int layer = 0,
                       GameObject* parent = nullptr) {
        GameObject& o = engine.create(std::move(name), parent);
        o.setLayer(layer);
        o.setWorldPosition({at.x, at.y, 0});
        o.add<CircleCollider2D>().setRadius(radius);
        return o;
    }
    bool logged(std::string_view part) const {
        for (const std::string& l : logLines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    // Must stay declared before physics, whose initializer calls addSystem on it.
    Engine engine;
    PhysicsSystem& physics;
    std::vector<std::string> logLines;
};

inline void expectNear(Vec2 got, Vec2 want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
}

}  // namespace rot::testing
