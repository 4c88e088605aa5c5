/*
 * Checks the steering functions, which turn a source and a target into a unit direction, or into a
 * zero vector when there is no direction to give. The fixture supplies an engine on a manual clock
 * and builds agents; the functions are called statically with scene objects, transforms or plain
 * points. Seek and Flee come first, then the forms that aim at a predicted position. Expected
 * values are simple triangles, compared within 1e-5.
 */
#include "engine/core/Engine.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/SceneObject.h"
#include "game/core/math/AISteeringBehaviors.h"

#include <gtest/gtest.h>

namespace
{
class Steering : public ::testing::Test
{
protected:
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};

    // The depth of 7 gives a non-planar offset that must not leak into the 2D results. Without a
    // body the velocity argument is unused.
    SceneObject* Agent(Vector2 i_Position, Vector2 i_Velocity = {}, bool i_Body = true)
    {
        SceneObject* go = SceneObject::Create("agent");
        go->transform().localPosition = {i_Position.x, i_Position.y, 7.0f};
        if (i_Body)
            go->AddComponent<Rigidbody2D>()->velocity = i_Velocity;
        return go;
    }
};

void ExpectNear(Vector2 i_Actual, Vector2 i_Expected)
{
    EXPECT_NEAR(i_Actual.x, i_Expected.x, 1e-5f);
    EXPECT_NEAR(i_Actual.y, i_Expected.y, 1e-5f);
}
}

TEST_F(Steering, SeekAndFleeAcrossTheInputForms)
{
    SceneObject* source = Agent({0, 0});
    SceneObject* target = Agent({3, 4});
    ExpectNear(AISteeringBehaviors::Seek(source, target), {0.6f, 0.8f});
    ExpectNear(AISteeringBehaviors::Seek(&source->transform(), Vector2{3, 4}), {0.6f, 0.8f});
    ExpectNear(AISteeringBehaviors::Seek(Vector2{0, 0}, &target->transform()), {0.6f, 0.8f});
    ExpectNear(AISteeringBehaviors::Flee(Vector2{0, 0}, Vector2{3, 4}), {-0.6f, -0.8f});
    // Source and target coincide, so there is no length to divide by; the result must be exactly
    // zero, not NaN.
    EXPECT_EQ(AISteeringBehaviors::Seek(source, Vector2{0, 0}), Vector2{}) << "to its own position";
    EXPECT_EQ(AISteeringBehaviors::Seek(static_cast<SceneObject*>(nullptr), target), Vector2{});
    EXPECT_EQ(AISteeringBehaviors::Flee(source, static_cast<Transform*>(nullptr)), Vector2{});
}

TEST_F(Steering, PursuitAndEvadeLookAheadByTheCombinedSpeed)
{
    SceneObject* source = Agent({0, 0}, {5, 0});
    SceneObject* target = Agent({10, 0}, {0, 5});
    // The distance 10 over the combined speed 5 + 5 gives one second, in which the target moves
    // from (10, 0) to (10, 5).
    ExpectNear(AISteeringBehaviors::Pursuit(source, target, 100.0f), Vector2(10, 5).normalized());
    ExpectNear(AISteeringBehaviors::Evade(&source->transform(), target, 100.0f), Vector2(-10, -5).normalized());

    SceneObject* still = Agent({0, 0}, {}, false);
    SceneObject* stillTarget = Agent({0, 2}, {});
    // Both speeds are zero here, so there is no time to divide out and pursuit must equal plain
    // seeking.
    ExpectNear(AISteeringBehaviors::Pursuit(still, stillTarget, 50.0f), AISteeringBehaviors::Seek(still, stillTarget));
    EXPECT_EQ(AISteeringBehaviors::Evade(still, static_cast<SceneObject*>(nullptr), 1.0f), Vector2{});
    EXPECT_EQ(AISteeringBehaviors::GetRigidbody2dSpeed(target), 5.0f);
    EXPECT_EQ(AISteeringBehaviors::GetRigidbody2dSpeed2(target), 25.0f);
    EXPECT_EQ(AISteeringBehaviors::GetRigidbody2dVelocity(still), Vector2{});
}

TEST_F(Steering, InterposeAimsBetweenTheEndsWhereTheyWillBe)
{
    SceneObject* source = Agent({5, 5});
    ExpectNear(AISteeringBehaviors::Interpose(source, Vector2{0, 0}, Vector2{10, 0}, 0.5f), {0, -1});
    // Weights at or below 0 both select the first end, (5, 0), straight below the source.
    for (float w : {-1.0f, 0.0f})
        ExpectNear(AISteeringBehaviors::Interpose(source, Vector2{5, 0}, Vector2{15, 5}, w), {0, -1});
    // A weight of 3 acts as 1 and selects the second end.
    ExpectNear(AISteeringBehaviors::Interpose(source, Vector2{0, 0}, Vector2{5, 0}, 3.0f), {0, -1});

    // A source at rest looks no time ahead: the ends' velocities do not matter.
    ExpectNear(AISteeringBehaviors::Interpose({5, 5}, {0, 0}, {10, 0}, {0, 0}, {100, 0}, {0, 100}, 0.5f), {0, -1});
    // Moving at 5 towards a middle 5 away: one second ahead both ends have moved up by 10.
    ExpectNear(AISteeringBehaviors::Interpose({5, 5}, {0, 0}, {10, 0}, {0, 5}, {0, 10}, {0, 10}, 0.5f), {0, 1});

    // A point for A with a body for B: the weight counts from B.
    SceneObject* b = Agent({10, 0});
    // Weight 0 selects b at (10, 0), hence (5, -5); counted from A it would be (-5, -5).
    ExpectNear(AISteeringBehaviors::Interpose(source, Vector2{0, 0}, b, 0.0f), Vector2(5, -5).normalized());
    EXPECT_EQ(AISteeringBehaviors::Interpose(source, static_cast<SceneObject*>(nullptr), b, 0.5f), Vector2{});
}
