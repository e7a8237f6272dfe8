/*
 * Writes a small JSON scene and a material into the test's assets, loads them through SceneManager
 * and checks the values on the physics components that result. The fixture does the writing and
 * loading before a test body runs, so the tests start from live objects and look them up by name.
 * Frames then lets the loaded bodies fall, and the log shows whether loading or running raised
 * errors.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PolygonCollider2D.h"

namespace sk {
namespace {

// The numbers are chosen to be checked by hand. Ground's top is at -0.5 + 0.5 = 0, so the 1 x 1
// Crate comes to rest at y = 0.5. Auto gives no mass, and its triangle has area 2 * 2 / 2 = 2.
const char* kScene = R"({"objects": [
  {"name": "Ground", "transform": {"position": [0, -0.5, 0]},
   "components": [{"type": "BoxCollider2D", "size": [10, 1], "sharedMaterial": "Physics/Ice"}]},
  {"name": "Crate", "transform": {"position": [0, 3, 0]},
   "components": [{"type": "Rigidbody2D", "mass": 4, "gravityScale": 2, "collisionDetectionMode": 1},
                  {"type": "BoxCollider2D", "size": [1, 1]}],
   "children": [{"name": "Cap", "transform": {"position": [0, 0.75, 0]},
                 "components": [{"type": "CircleCollider2D", "radius": 0.25, "isTrigger": true}]}]},
  {"name": "Auto", "transform": {"position": [20, 0, 0]},
   "components": [{"type": "Rigidbody2D", "bodyType": 1},
                  {"type": "PolygonCollider2D", "points": [[0, 0], [2, 0], [0, 2]]}]},
  {"name": "Rope", "transform": {"position": [-20, 0, 0]},
   "components": [{"type": "EdgeCollider2D", "points": [[0, 0], [1, 1], [2, 0]], "offset": [0, 1]}]}
]})";

class PhysicsContent : public test::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        WriteAsset("Scenes/SceneList.json", R"({"scenes": ["Physics"]})");
        WriteAsset("Scenes/Physics.json", kScene);
        WriteAsset("Resources/Physics/Ice.json", R"({"type": "PhysicsMaterial2D", "friction": 0.05, "bounciness": 0.2})");
        // The list and the scene file must be on disk by now, or LoadNow could not find "Physics"
        // by name. The material is written earlier too, since Ground refers to it while the scene
        // loads.
        SceneManager::ReloadSceneList();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can rely on the
        // scene being there.
        ASSERT_TRUE(SceneManager::LoadNow("Physics")) << log_.Dump();
    }
    // Gives null when the object or the component is missing. Callers that dereference the result
    // directly rely on the scene above holding both.
    template <typename T>
    static T* On(const std::string& name) {
        SceneObject* o = SceneObject::Find(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
};

TEST_F(PhysicsContent, SceneFieldsReachThePhysics) {
    auto* crate = On<Rigidbody2D>("Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_FALSE(crate->useAutoMass());
    EXPECT_FLOAT_EQ(crate->mass(), 4.f);
    EXPECT_FLOAT_EQ(crate->gravityScale(), 2.f);
    EXPECT_EQ(crate->collisionDetectionMode(), CollisionDetectionMode2D::Continuous);
    EXPECT_EQ(crate->attachedColliderCount(), 2);  // its own box and the child's circle
    EXPECT_EQ(On<CircleCollider2D>("Cap")->attachedRigidbody(), crate);
    EXPECT_TRUE(On<CircleCollider2D>("Cap")->isTrigger());
    EXPECT_FLOAT_EQ(On<BoxCollider2D>("Ground")->friction(), 0.05f);
    EXPECT_FLOAT_EQ(On<BoxCollider2D>("Ground")->bounciness(), 0.2f);
    auto* autoBody = On<Rigidbody2D>("Auto");
    EXPECT_EQ(autoBody->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_TRUE(autoBody->useAutoMass());
    // A mass left out of the JSON stays automatic, here area 2 at the default density, and can be
    // read on a kinematic body too.
    EXPECT_NEAR(autoBody->mass(), 2.f, 1e-4f);
    EXPECT_EQ(On<EdgeCollider2D>("Rope")->shapeCount(), 2);
    // The rope's peak is at (-20 + 1, 1 + 1) = (-19, 2). This point lies under the peak and above
    // the rope's ends at y = 1, yet an edge encloses nothing.
    EXPECT_EQ(Physics2D::OverlapPoint({-19, 1.5f}), nullptr);
    EXPECT_NE(Physics2D::OverlapBox({-19, 2}, {0.2f, 0.2f}, 0.f), nullptr);  // the offset lifts it by 1
    Frames(120);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.03f);
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

TEST_F(PhysicsContent, CopiesKeepMassesByHandAndAutomaticMasses) {
    SceneObject* crate = SceneObject::Instantiate(SceneObject::Find("Crate"));
    // Moved aside so that the copy does not start inside the original, but still over Ground,
    // which spans x from -5 to 5.
    crate->transform()->setPosition({3, 3, 0});
    auto* rb = crate->GetComponent<Rigidbody2D>();
    EXPECT_FALSE(rb->useAutoMass());
    EXPECT_FLOAT_EQ(rb->mass(), 4.f);
    // The count of 2 shows that the child's circle was copied along and joined the copied body,
    // not the original one.
    EXPECT_EQ(rb->attachedColliderCount(), 2);
    SceneObject* tri = SceneObject::Instantiate(SceneObject::Find("Auto"));
    EXPECT_TRUE(tri->GetComponent<Rigidbody2D>()->useAutoMass());
    EXPECT_NEAR(tri->GetComponent<Rigidbody2D>()->mass(), 2.f, 1e-4f);
    EXPECT_EQ(tri->GetComponent<PolygonCollider2D>()->pathCount(), 1);
    Frames(120);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.03f);
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

TEST_F(PhysicsContent, UnknownFieldsAreContentErrors) {
    WriteAsset("Scenes/Broken.json", R"({"objects": [{"name": "X", "components": [
        {"type": "BoxCollider2D", "sizee": [1, 1]}, {"type": "Rigidbody2D", "mass": "heavy"}]}]})");
    SceneManager::LoadNow("Broken", LoadSceneMode::Additive);
    EXPECT_TRUE(log_.Contains(LogKind::Error, "sizee")) << log_.Dump();
    // Two separate mistakes, a misspelt field and a string where a number belongs, must both be
    // reported: the first must not hide the second.
    EXPECT_GE(log_.Count(LogKind::Error), 2) << log_.Dump();
}

}  // namespace
}  // namespace sk
