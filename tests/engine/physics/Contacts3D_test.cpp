/*
 * Tests 3D contact callbacks between box, sphere and mesh colliders, and the limits on a body's
 * mass. Helpers build a piece, give it a body if wanted and attach a listener that records each
 * callback as a line of text. Pieces either fall or, when kinematic, are carried by their
 * transform. Contacts are worked out in physics steps, so a test that moves something has to run
 * frames before it compares the recorded lines.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactHandlers.h"
#include "engine/physics/ContactTracker3D.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "support/TestWorld.h"

namespace sk {
namespace {

// Writes "<enter|exit> <other object> <mass of the other body, or none>".
class Contact3DLog : public Behaviour, public ICollisionHandler {
public:
    std::vector<std::string> events;
    void OnCollisionEnter(Collision& c) override { Note("enter", c); }
    void OnCollisionExit(Collision& c) override { Note("exit", c); }

private:
    void Note(const char* kind, Collision& c) {
        SceneObject* o = c.gameObject();
        Rigidbody* rb = c.rigidbody.get();
        // The mass is cut to a whole number to keep the text exact, so a ball of mass 3 gives
        // "enter Ball 3". "(gone)" and "none" cover a missing object and a missing body.
        events.push_back(std::string(kind) + " " + (o ? o->name() : "(gone)") + " " +
                         (rb ? std::to_string(static_cast<int>(rb->mass())) : "none"));
    }
};

class Contacts3D : public test::TestWorld {
protected:
    template <typename T>
    T* Make(const std::string& name, Vector3 at) {
        // The position is set before the component is added, so a collider never exists at the
        // origin first.
        SceneObject* o = SceneObject::Create(name);
        o->transform()->setPosition(at);
        return o->AddComponent<T>();
    }
    // Puts the body on the object that already holds the given component. A kinematic body does
    // not fall and goes where its transform is set.
    Rigidbody* Body(Component* on, float mass, bool kinematic) {
        auto* rb = on->sceneObject()->AddComponent<Rigidbody>();
        rb->setMass(mass);
        rb->isKinematic = kinematic;
        return rb;
    }
    static Contact3DLog* Listen(Component* on) { return on->sceneObject()->AddComponent<Contact3DLog>(); }
    static std::shared_ptr<Mesh> Quad() {
        auto mesh = std::make_shared<Mesh>();
        // A flat square of 10 by 10 at height 0, made of two triangles that share the edge from
        // vertex 0 to vertex 2.
        mesh->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
        mesh->triangles = {0, 1, 2, 0, 2, 3};
        return mesh;
    }
};

TEST_F(Contacts3D, AFallingBodyStopsOnTheFloorWithOneEnterOnEachSide) {
    auto* floor = Make<BoxCollider>("Floor", {0, -1, 0});
    floor->size = {10, 1, 10};
    auto* ball = Make<SphereCollider>("Ball", {0, 2, 0});
    ball->radius = 0.5f;
    Rigidbody* rb = Body(ball, 3, false);
    Contact3DLog* floorLog = Listen(floor);
    Contact3DLog* ballLog = Listen(ball);

    // At 1/60 s a frame this is 2 s, while the fall of 2 units takes about 0.64 s, so most of the
    // run is spent at rest. A resting contact must not flicker: a single enter and no exit is
    // expected.
    Frames(120);
    EXPECT_EQ(floorLog->events, (std::vector<std::string>{"enter Ball 3"}));
    EXPECT_EQ(ballLog->events, (std::vector<std::string>{"enter Floor none"}));
    // It rests on the floor's top (y -0.5) without sinking into it, still touching.
    const float y = ball->transform()->position().y;
    // The floor's top at -1 + 0.5 = -0.5 plus the radius of 0.5 puts the resting centre at 0.
    EXPECT_GE(y, 0.f - 1e-4f);
    EXPECT_LT(y, 0.05f);
    EXPECT_EQ(rb->velocity, Vector3::zero());
    EXPECT_EQ(ContactTracker3D::Get().touchingCount(), 1u);
}

TEST_F(Contacts3D, EveryShapePairButTwoMeshesTouches) {
    enum Shape { Box, Sphere, MeshQuad };
    struct Case {
        Shape moving, still;
        bool touches;
    };
    // Each row names the moving shape first. The mesh is tried in both roles against box and
    // sphere; two meshes are the pair that yields no contact.
    const Case cases[] = {{Box, Box, true},       {Box, Sphere, true},       {Box, MeshQuad, true},
                          {Sphere, Sphere, true}, {Sphere, MeshQuad, true},  {MeshQuad, Box, true},
                          {MeshQuad, Sphere, true}, {MeshQuad, MeshQuad, false}};
    // The return type is spelled out because the branches return pointers to different collider
    // classes.
    auto make = [this](Shape s, const std::string& name, Vector3 at) -> Collider* {
        if (s == Box) return Make<BoxCollider>(name, at);
        if (s == Sphere) return Make<SphereCollider>(name, at);
        auto* m = Make<MeshCollider>(name, at);
        m->setSharedMesh(Quad());
        return m;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.moving << " on " << c.still);
        // A kinematic piece carried by its transform from far away onto the still one.
        Collider* still = make(c.still, "Still", {0, 0, 0});
        Collider* moving = make(c.moving, "Moving", {20, 0, 0});
        // Only the moving piece has a body, which is enough for the pair to count, and its mass of
        // 2 is what the still side reports.
        Body(moving, 2, true);
        Contact3DLog* log = Listen(still);
        Frames(2);
        EXPECT_TRUE(log->events.empty());
        moving->transform()->setPosition({0, 0.2f, 0});
        Frames(2);
        EXPECT_EQ(log->events, c.touches ? std::vector<std::string>{"enter Moving 2"} : std::vector<std::string>{});
        moving->transform()->setPosition({20, 0, 0});
        Frames(2);  // a frame of 1/60 s does not always hold a physics step
        // One enter and one exit, or nothing at all for the two meshes.
        EXPECT_EQ(log->events.size(), c.touches ? 2u : 0u);
        if (c.touches) EXPECT_EQ(log->events.back(), "exit Moving 2");
        // Both are removed at once, or they would stand where the next row builds its pieces and
        // add contacts to its log.
        SceneObject::DestroyImmediate(still->sceneObject());
        SceneObject::DestroyImmediate(moving->sceneObject());
    }
}

TEST_F(Contacts3D, ContactsReachDisabledListenersAndTheBodysObjectButNotTriggersOrBodilessPairs) {
    // The crate's collider sits on a child of the object with the body.
    SceneObject* crate = SceneObject::Create("Crate");
    crate->transform()->setPosition({20, 0, 0});
    Rigidbody* rb = crate->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    rb->setMass(5);
    SceneObject* side = SceneObject::Create("Side");
    // With false the child keeps its local pose, so its collider sits at the crate's own position
    // and moves along with it.
    side->transform()->SetParent(crate->transform(), false);
    side->AddComponent<BoxCollider>();
    Contact3DLog* onBody = crate->AddComponent<Contact3DLog>();

    auto* pad = Make<BoxCollider>("Pad", {0, 0, 0});
    Contact3DLog* padLog = Listen(pad);
    padLog->SetEnabled(false);
    auto* sensor = Make<BoxCollider>("Sensor", {0, 0, 0});
    sensor->setIsTrigger(true);
    Contact3DLog* sensorLog = Listen(sensor);
    auto* loose = Make<SphereCollider>("Loose", {0, 0.3f, 0});  // no body: pad and loose never touch
    Contact3DLog* looseLog = Listen(loose);

    Frames(2);
    EXPECT_TRUE(padLog->events.empty());
    crate->transform()->setPosition({0, 0.5f, 0});
    Frames(2);
    // The pad hears of "Crate", the object with the body, and not of "Side", which holds the
    // collider.
    EXPECT_EQ(padLog->events, (std::vector<std::string>{"enter Crate 5"}));
    // The body's object is told about contacts made by its child's collider. The sensor is
    // overlapped as well but adds no line, being a trigger.
    EXPECT_EQ(onBody->events, (std::vector<std::string>{"enter Pad none", "enter Loose none"}));
    EXPECT_TRUE(sensorLog->events.empty());
    EXPECT_EQ(looseLog->events, (std::vector<std::string>{"enter Crate 5"}));
}

TEST_F(Contacts3D, MassIsClampedAndNotFiniteMassIgnored) {
    auto* box = Make<BoxCollider>("Box", {0, 0, 0});
    Rigidbody* rb = Body(box, 4, true);
    // NaN compares false with every bound, so a plain clamp could let it through; the old mass of
    // 4 has to stay.
    rb->setMass(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(rb->mass(), 4.f);
    // Finite values are clamped to the range 0.0001 to 1000000: -1 ends at the lower bound and 1e9
    // at the upper one.
    rb->setMass(-1.f);
    EXPECT_FLOAT_EQ(rb->mass(), 0.0001f);
    rb->setMass(1e9f);
    EXPECT_FLOAT_EQ(rb->mass(), 1e6f);
}

}  // namespace
}  // namespace sk
