/*
 * Runs bodies and colliders through real physics steps and compares the outcome with values worked
 * out by hand. Most tests build a few objects with the fixture's helpers, change a property, call
 * Steps and read back the transform or the body. Between them they cover falling, mass, the link
 * between transforms and bodies, kinematic moves, constraints, sleep, materials and edges. Steps
 * advances the fixed time, 0.02 s a step, which the expected numbers depend on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestSupport.h"
#include "engine/core/Time.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"

namespace sk {
namespace {

using test::PhysicsTest;

class Simulation : public PhysicsTest {};

TEST_F(Simulation, FallingBodyLandsOnStaticBoxThroughTheFrameLoop) {
    Box("Ground", {0, 0}, {10, 1});  // static: no body
    auto* crate = Box("Crate", {0, 5}, {1, 1}, true);
    // Frames and steps do not line up: 180 frames go with 150 steps, so some frames run none.
    // Steps would bypass that part of the loop.
    Frames(180);  // three seconds of frames, 50 fixed steps a second
    Vector3 p = crate->transform()->position();
    // Resting on the ground's top face (y = 0.5) with its half height above it.
    EXPECT_NEAR(p.y, 1.0f, 0.02f);
    EXPECT_NEAR(p.x, 0.f, 1e-3f);
    EXPECT_NEAR(crate->attachedRigidbody()->velocity().y, 0.f, 0.05f);
}

TEST_F(Simulation, FreeFallFollowsGravityAndGravityScale) {
    auto* a = Circle("A", {0, 100}, 0.5f, true);
    // Ten units to the side, so the two circles never touch.
    auto* b = Circle("B", {10, 100}, 0.5f, true);
    b->attachedRigidbody()->setGravityScale(0.5f);
    Physics2D::setGravity({0, -10});
    Steps(50);  // one second
    // Semi-implicit Euler over 50 steps of 0.02 s: v = -10, y drops by 10 * 0.02^2 * (50*51/2).
    EXPECT_NEAR(a->attachedRigidbody()->velocity().y, -10.f, 1e-3f);
    EXPECT_NEAR(a->transform()->position().y, 100.f - 5.1f, 1e-2f);
    // Half the pull: 50 steps of 0.02 s at -5 give -5.
    EXPECT_NEAR(b->attachedRigidbody()->velocity().y, -5.f, 1e-3f);
}

TEST_F(Simulation, AutomaticMassIsAreaTimesDensity) {
    auto* box = Box("Crate", {0, 0}, {2, 3}, true);
    auto* rb = box->attachedRigidbody();
    EXPECT_TRUE(rb->useAutoMass());
    // 2 x 3 at the default density of 1. No step is needed before reading, and the density change
    // below shows at once too.
    EXPECT_NEAR(rb->mass(), 6.f, 1e-4f);
    box->setDensity(2.f);
    EXPECT_NEAR(rb->mass(), 12.f, 1e-4f);
    // Inertia of a 2 x 3 plate of mass 12 about its centre.
    EXPECT_NEAR(rb->inertia(), 12.f * (4.f + 9.f) / 12.f, 1e-3f);
}

// Box2D can recompute a body's mass from its shapes when the type changes or a shape is added. A
// mass set by hand must be put back after such a change, so it is checked again after each one.
TEST_F(Simulation, MassSetByHandSurvivesTypeSwitchesAndNewColliders) {
    auto* box = Box("Shot", {0, 0}, {1, 1}, true, RigidbodyType2D::Kinematic);
    auto* rb = box->attachedRigidbody();
    // Setting a mass also turns automatic mass off.
    rb->setMass(5.f);
    EXPECT_FALSE(rb->useAutoMass());
    rb->setBodyType(RigidbodyType2D::Dynamic);
    EXPECT_FLOAT_EQ(rb->mass(), 5.f);
    rb->setBodyType(RigidbodyType2D::Kinematic);
    rb->setBodyType(RigidbodyType2D::Dynamic);
    EXPECT_FLOAT_EQ(rb->mass(), 5.f);
    // With automatic mass this circle would add about 12.57 (pi * 2 * 2).
    box->sceneObject()->AddComponent<CircleCollider2D>()->setRadius(2.f);
    EXPECT_FLOAT_EQ(rb->mass(), 5.f);
    rb->setFreezeRotation(true);
    EXPECT_FLOAT_EQ(rb->mass(), 5.f);
    // The mass really drives the simulation: an impulse of 10 gives 2 units per second.
    Physics2D::setGravity({0, 0});
    // Gravity is off, so the impulse alone sets the speed: 10 / 5 = 2.
    rb->AddForce({10, 0}, ForceMode2D::Impulse);
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, 2.f, 1e-4f);
}

TEST_F(Simulation, AutomaticMassReadThenScaledByHandAsTheDrawnLineDoes) {
    // A line body over child segments, as a stroke builds it.
    SceneObject* line = SceneObject::Create("Line");
    for (int i = 0; i < 3; ++i) {
        SceneObject* seg = SceneObject::Create("Collider");
        seg->transform()->SetParent(line->transform());
        seg->transform()->setPosition({static_cast<float>(i), 2, 0});
        seg->AddComponent<BoxCollider2D>()->setSize({1, 0.1f});
    }
    // The body arrives after its colliders and must collect them from the child objects.
    auto* rb = line->AddComponent<Rigidbody2D>();
    rb->setUseAutoMass(true);
    // Read while the mass is still automatic: three segments of 1 x 0.1 give 0.3. Automatic mass
    // is then turned off before the scaled value 0.3 * 500 = 150 is set.
    float automatic = rb->mass();
    rb->setUseAutoMass(false);
    rb->setMass(automatic * 500.f);
    EXPECT_NEAR(automatic, 0.3f, 1e-4f);
    EXPECT_NEAR(rb->mass(), 150.f, 1e-2f);
    EXPECT_EQ(rb->attachedColliderCount(), 3);
    rb->setCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
    Steps(10);
    EXPECT_LT(line->transform()->position().y, 0.f);  // the whole line falls as one body
    // The first and third segments began 2 apart and must stay so, since they are parts of one
    // rigid body.
    EXPECT_NEAR(line->transform()->GetChild(2)->position().x - line->transform()->GetChild(0)->position().x, 2.f, 1e-3f);
}

TEST_F(Simulation, ColliderAddedBeforeItsBodyMovesOverToIt) {
    auto* box = Box("Late", {0, 0}, {1, 1});
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    // Adding the body moves the existing collider over to it at once, without a step.
    auto* rb = box->sceneObject()->AddComponent<Rigidbody2D>();
    EXPECT_EQ(box->attachedRigidbody(), rb);
    Steps(5);
    EXPECT_LT(box->transform()->position().y, 0.f);
    // Without its body the collider is static again and stays put.
    Object::DestroyImmediate(rb);
    // The box has already fallen, so this height, not 0, is the one it must keep. The body is
    // destroyed by now and its pointer is not used again.
    float y = box->transform()->position().y;
    Steps(5);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    EXPECT_FLOAT_EQ(box->transform()->position().y, y);
}

TEST_F(Simulation, StaticColliderFollowsItsTransform) {
    auto* wall = Box("Wall", {0, 0}, {1, 1});
    EXPECT_TRUE(wall->OverlapPoint({0, 0}));
    wall->transform()->setPosition({5, 0, 0});
    EXPECT_FALSE(wall->OverlapPoint({0, 0}));
    EXPECT_TRUE(wall->OverlapPoint({5, 0}));
    wall->transform()->setEulerAngles({0, 0, 45});
    // This point is above the unturned box, whose top is at 0.5, so it is inside only if the
    // rotation reached the shape.
    EXPECT_TRUE(wall->OverlapPoint({5, 0.65f}));  // a diamond now reaches 0.707 up
    EXPECT_FALSE(wall->OverlapPoint({5.6f, 0.45f}));
}

TEST_F(Simulation, ScaleOfTheHierarchyScalesTheShapes) {
    SceneObject* parent = SceneObject::Create("Parent");
    parent->transform()->setLocalScale({2, 3, 1});
    auto* box = Box("Child", {0, 0}, {1, 1});
    // With false the child keeps its local values, so the parent's scale of 2 by 3 applies to the
    // 1 x 1 box.
    box->transform()->SetParent(parent->transform(), false);
    Bounds b = box->bounds();
    EXPECT_NEAR(b.size().x, 2.f, 1e-5f);
    EXPECT_NEAR(b.size().y, 3.f, 1e-5f);
    // Only the parent changes here, and the child's shape must still follow.
    parent->transform()->setLocalScale({1, 1, 1});
    EXPECT_NEAR(box->bounds().size().y, 1.f, 1e-5f);
    auto* ball = Circle("Ball", {10, 0}, 0.5f);
    ball->transform()->setLocalScale({1, 4, 1});
    // The x scale is 1, yet the width is the diameter 1 times the y scale of 4, as a circle cannot
    // become an ellipse.
    EXPECT_NEAR(ball->bounds().size().x, 4.f, 1e-5f);  // the larger axis scales a circle
}

TEST_F(Simulation, SpinningBodyKeepsItsShape) {
    Physics2D::setGravity({0, 0});
    auto* box = Box("Spinner", {0, 0}, {2, 1}, true);
    SceneObject* arm = SceneObject::Create("Arm");
    arm->transform()->SetParent(box->transform(), false);
    // The long arm magnifies small errors in angle or scale, which could build up as the pose is
    // written back over many steps.
    arm->transform()->setLocalPosition({30, 0, 0});
    auto* tip = arm->AddComponent<CircleCollider2D>();
    box->attachedRigidbody()->setAngularVelocity(200.f);
    Steps(500);
    Vector3 s = box->transform()->lossyScale();
    EXPECT_NEAR(s.x, 1.f, 1e-4f);
    EXPECT_NEAR(s.y, 1.f, 1e-4f);
    // Measured between the two objects, since the tip's circle shifts the centre of mass and the
    // box itself moves as the body turns.
    EXPECT_NEAR((arm->transform()->position() - box->transform()->position()).magnitude(), 30.f, 1e-2f);
    EXPECT_NEAR(tip->bounds().size().x, 1.f, 1e-3f);
    // The sine and cosine are compared, so the number of full turns in the angle does not matter.
    float angle = box->attachedRigidbody()->rotation() * kDeg2Rad;
    EXPECT_NEAR(box->transform()->right().x, std::cos(angle), 1e-4f);
    EXPECT_NEAR(box->transform()->right().y, std::sin(angle), 1e-4f);
}

TEST_F(Simulation, MirroredObjectsMirrorTheirShapes) {
    auto* box = Box("Flipped", {0, 0}, {1, 1});
    box->setOffset({2, 0});
    EXPECT_TRUE(Physics2D::OverlapPoint({2, 0}));
    // Half a turn about y carries the local offset of 2 to x = -2, as seen in the plane.
    box->transform()->setEulerAngles({0, 180, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({-2, 0}), box);
    box->transform()->setEulerAngles({0, 0, 0});
    // A negative x scale must have the same effect as the half turn above.
    box->transform()->setLocalScale({-1, 1, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({-2, 0}), box);
}

TEST_F(Simulation, KinematicBodyMovesByVelocityAndMovePosition) {
    auto* k = Box("Platform", {0, 0}, {2, 0.2f}, true, RigidbodyType2D::Kinematic);
    auto* rb = k->attachedRigidbody();
    // This sets a target for the next step; the body is not there until Steps runs.
    rb->MovePosition({1, 2});
    Steps(1);
    EXPECT_NEAR(rb->position().x, 1.f, 1e-4f);
    EXPECT_NEAR(rb->position().y, 2.f, 1e-4f);
    EXPECT_NEAR(k->transform()->position().y, 2.f, 1e-4f);
    EXPECT_NEAR(rb->velocity().magnitude(), 0.f, 1e-6f);  // the move lasts one step
    Steps(5);
    EXPECT_NEAR(rb->position().y, 2.f, 1e-4f);  // no gravity on kinematic bodies
    rb->setAngularVelocity(90.f);
    Steps(50);
    // 90 degrees a second for 50 * 0.02 = 1 second.
    EXPECT_NEAR(rb->rotation(), 90.f, 0.01f);
    EXPECT_NEAR(k->transform()->eulerAngles().z, 90.f, 0.05f);
    // Cleared first, so that the zero speed expected after MoveRotation shows that the move left
    // none behind.
    rb->setAngularVelocity(0.f);
    rb->MoveRotation(135.f);
    Steps(1);
    EXPECT_NEAR(rb->rotation(), 135.f, 0.01f);
    EXPECT_FLOAT_EQ(rb->angularVelocity(), 0.f);
    // A long move in one step still arrives (Box2D alone caps a step's travel at 2 units).
    rb->MovePosition({40, 2});
    Steps(1);
    EXPECT_NEAR(k->transform()->position().x, 40.f, 1e-4f);
}

TEST_F(Simulation, LaunchFromKinematicWithVelocityAndTorque) {
    Physics2D::setGravity({0, 0});
    auto* shot = Circle("Shot", {0, 0}, 0.5f, true, RigidbodyType2D::Kinematic);
    auto* rb = shot->attachedRigidbody();
    Steps(3);
    EXPECT_FLOAT_EQ(shot->transform()->position().y, 0.f);
    // The type changes before the velocity and torque are given, because Box2D ignores torque on a
    // body that is not dynamic.
    rb->setBodyType(RigidbodyType2D::Dynamic);
    rb->setVelocity({0, 10});
    rb->AddTorque(10.f);
    Steps(1);
    EXPECT_NEAR(rb->velocity().y, 10.f, 1e-4f);
    // One step of torque: angular impulse 10 * 0.02 over the disc's inertia.
    float inertia = rb->inertia();
    EXPECT_NEAR(rb->angularVelocity(), 10.f * 0.02f / inertia * kRad2Deg, 0.5f);
    Steps(1);
    // Two steps at speed 10 make 2 * 10 * 0.02 = 0.4.
    EXPECT_NEAR(shot->transform()->position().y, 0.4f, 1e-3f);
}

TEST_F(Simulation, ConstraintsFreezeAxes) {
    Box("Ground", {0, -0.5f}, {20, 1});
    auto* ramp = Box("Ramp", {0, 0.5f}, {1, 1}, true);
    ramp->attachedRigidbody()->setConstraints(RigidbodyConstraints2D::FreezePositionY);
    ramp->attachedRigidbody()->setVelocity({3, 0});
    Steps(10);
    EXPECT_NEAR(ramp->transform()->position().y, 0.5f, 1e-5f);
    // Without friction the box would slide 3 * 10 * 0.02 = 0.6; the low limit leaves room for
    // friction against the ground.
    EXPECT_GT(ramp->transform()->position().x, 0.1f);

    auto* spinner = Box("Spinner", {10, 5}, {1, 1}, true);
    spinner->attachedRigidbody()->setFreezeRotation(true);
    // An impulse would set a free body spinning at once, so a speed of exactly 0 shows that the
    // freeze holds.
    spinner->attachedRigidbody()->AddTorque(100.f, ForceMode2D::Impulse);
    Steps(5);
    EXPECT_FLOAT_EQ(spinner->attachedRigidbody()->angularVelocity(), 0.f);
}

TEST_F(Simulation, NotSimulatedBodiesStandStillAndAreNotSeen) {
    auto* box = Box("Held", {0, 0}, {1, 1}, true);
    box->attachedRigidbody()->setSimulated(false);
    Steps(10);
    EXPECT_FLOAT_EQ(box->transform()->position().y, 0.f);
    // Queries skip the collider as well while its body is not simulated.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    box->attachedRigidbody()->setSimulated(true);
    // It is back as soon as the flag is set, before any step.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box);
    Steps(10);
    EXPECT_LT(box->transform()->position().y, 0.f);
}

TEST_F(Simulation, SleepAndWake) {
    auto* box = Box("Sleeper", {0, 5}, {1, 1}, true);
    auto* rb = box->attachedRigidbody();
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    Steps(10);
    // Gravity is on, so an awake body would have fallen during these ten steps.
    EXPECT_FLOAT_EQ(box->transform()->position().y, 5.f);
    rb->WakeUp();
    EXPECT_TRUE(rb->IsAwake());
    Steps(10);
    EXPECT_LT(box->transform()->position().y, 5.f);
}

TEST_F(Simulation, TransformMovedByCodeTeleportsTheBody) {
    auto* box = Box("Piece", {0, 0}, {1, 1}, true, RigidbodyType2D::Kinematic);
    box->transform()->setPosition({3, 4, 7});
    // The step takes the transform's x and y into the body. The body is kinematic, so gravity does
    // not disturb the result.
    Steps(1);
    EXPECT_NEAR(box->attachedRigidbody()->position().x, 3.f, 1e-5f);
    EXPECT_FLOAT_EQ(box->transform()->position().z, 7.f);  // z is the transform's own
    EXPECT_EQ(Physics2D::OverlapPoint({3, 4}), box);
}

TEST_F(Simulation, BouncinessComesFromTheMaterial) {
    auto bouncy = std::make_shared<PhysicsMaterial2D>();
    bouncy->bounciness = 1.f;
    bouncy->friction = 0.f;
    Box("Ground", {0, -0.5f}, {10, 1});
    auto* ball = Circle("Ball", {0, 3}, 0.5f, true);
    // The ground gets no material, so the ball's own bounciness must be enough to send it back up.
    ball->setSharedMaterial(bouncy);
    EXPECT_FLOAT_EQ(ball->bounciness(), 1.f);
    float best = -1.f;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        // The first 41 steps are left out, so that the starting height of 3 is not taken for the
        // bounce.
        if (i > 40) best = std::max(best, ball->transform()->position().y);
    }
    EXPECT_GT(best, 2.5f);  // back up near its height after the bounce
}

TEST_F(Simulation, EdgeColliderIsSolidFromBothSides) {
    auto* edge = SceneObject::Create("Rope")->AddComponent<EdgeCollider2D>();
    edge->setPoints({{-5, 0}, {0, 0.2f}, {5, 0}});
    // Three points make two segments, each a shape of its own.
    EXPECT_EQ(edge->shapeCount(), 2);
    auto* above = Circle("Above", {-2, 2}, 0.25f, true);
    Physics2D::setGravity({0, -10});
    Steps(100);
    // In these 100 steps a free fall would drop about 20 units, so a height above 0 means the edge
    // stopped the ball.
    EXPECT_GT(above->transform()->position().y, 0.f);
    auto* below = Circle("Below", {2, -2}, 0.25f, true);
    // Negative gravity scale pulls this ball up against the underside of the edge.
    below->attachedRigidbody()->setGravityScale(-1.f);
    Steps(100);
    EXPECT_LT(below->transform()->position().y, 0.f);
}

}  // namespace
}  // namespace sk
