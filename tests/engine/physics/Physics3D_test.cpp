/*
 * Checks 3D raycasts, box overlaps and bounds against a small fixed scene whose expected numbers
 * can be worked out by hand. The fixture builds the scene anew for each test; a test then queries
 * it directly or first alters one collider. No frame is stepped in between, so each query has to
 * see changes to transforms, layers and enabled state by itself. The global trigger setting
 * outlives a test, so it is set at both ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "support/TestWorld.h"

namespace sk {
namespace {

using Names = std::vector<std::string>;

// The scene of every row:
//   Crate   box 2 x 2 x 2 at (0, 0, 10)
//   Ball    sphere radius 1 at (5, 0, 10)
//   Floor   mesh: a 10 x 10 quad in the plane y = -3 (two triangles)
//   Sensor  trigger box 1 x 1 x 1 at (0, 0, 5), layer 5 ("UI")
class Physics3D : public test::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Rows that leave triggers to the global setting rely on this being true, whatever an
        // earlier test left behind.
        Physics::setQueriesHitTriggers(true);
        crate_ = Make<BoxCollider>("Crate", {0, 0, 10});
        crate_->size = {2, 2, 2};
        Make<SphereCollider>("Ball", {5, 0, 10})->radius = 1.f;
        floor_ = Make<MeshCollider>("Floor", {0, -3, 0});
        auto mesh = std::make_shared<Mesh>();
        mesh->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
        // Both triangles share the diagonal from corner 0 to corner 2. The vertices are local, and
        // the object's position puts the quad at y = -3.
        mesh->triangles = {0, 1, 2, 0, 2, 3};
        floor_->setSharedMesh(mesh);
        auto* sensor = Make<BoxCollider>("Sensor", {0, 0, 5});
        sensor->setIsTrigger(true);
        sensor->sceneObject()->SetLayer(5);
    }
    void TearDown() override {
        Physics::setQueriesHitTriggers(true);
        TestWorld::TearDown();
    }
    template <typename T>
    T* Make(const std::string& name, Vector3 at) {
        SceneObject* o = SceneObject::Create(name);
        o->transform()->setPosition(at);
        return o->AddComponent<T>();
    }
    BoxCollider* crate_ = nullptr;
    MeshCollider* floor_ = nullptr;
};

// A miss gives an empty name instead of following the collider pointer, so a failed query shows up
// as a plain mismatch.
std::string NameOf(const RaycastHit& h) { return h ? h.collider->sceneObject()->name() : ""; }

// Sorted, so that tests do not depend on the order in which a query reports colliders. Expected
// lists must therefore be alphabetical.
Names NamesOf(const std::vector<Collider*>& cs) {
    Names n;
    for (auto* c : cs) n.push_back(c->sceneObject()->name());
    std::sort(n.begin(), n.end());
    return n;
}

TEST_F(Physics3D, RayHitsTheNearestWithPointNormalDistance) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, 100.f));
    EXPECT_EQ(NameOf(hit), "Sensor");
    // Sensor is 1 deep around z = 5, so its near face is at 4.5. With triggers ignored the ray
    // goes on to Crate's face at 10 - 1 = 9.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-5f);
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, 100.f, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(NameOf(hit), "Crate");
    EXPECT_NEAR(hit.point.z, 9.f, 1e-4f);
    EXPECT_EQ(hit.transform(), crate_->transform());
}

TEST_F(Physics3D, RayAgainstSphereAndMesh) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(NameOf(hit), "Ball");
    EXPECT_NEAR(hit.distance, 9.f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast({1, 5, 1}, {0, -1, 0}, hit));
    EXPECT_EQ(NameOf(hit), "Floor");
    EXPECT_NEAR(hit.distance, 8.f, 1e-4f);
    // The normal faces the side the ray came from, not a side fixed by the triangle's winding: +1
    // from above here, -1 from below further down.
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-5f);
    EXPECT_GE(hit.triangleIndex, 0);
    // Both faces: from below too.
    ASSERT_TRUE(Physics::Raycast({1, -10, 1}, {0, 1, 0}, hit));
    EXPECT_EQ(NameOf(hit), "Floor");
    EXPECT_NEAR(hit.normal.y, -1.f, 1e-5f);
}

TEST_F(Physics3D, RayStartingInsideDoesNotHitThatShape) {
    RaycastHit hit;
    // The ray starts in the middle of Crate and leaves through its side without a hit. Two units
    // end at x = 2, short of Ball, which begins at x = 4; the longer ray below gets there.
    EXPECT_FALSE(Physics::Raycast({0, 0, 10}, {1, 0, 0}, hit, 2.f));
    ASSERT_TRUE(Physics::Raycast({0, 0, 10}, {1, 0, 0}, hit, 10.f));
    EXPECT_EQ(NameOf(hit), "Ball");
    EXPECT_FALSE(Physics::Raycast({5, 0, 10}, {0, 0, 1}, hit));
}

TEST_F(Physics3D, RaycastAllOneHitPerCollider) {
    auto hits = Physics::RaycastAll(Ray{{0, 0, 0}, {0, 0, 1}}, 100.f);
    Names n;
    for (auto& h : hits) n.push_back(NameOf(h));
    std::sort(n.begin(), n.end());
    EXPECT_EQ(n, (Names{"Crate", "Sensor"}));
    // The mask takes out layer 5, which holds Sensor, and layer 0, which holds Crate, so nothing
    // on the line is left.
    EXPECT_TRUE(Physics::RaycastAll(Ray{{0, 0, 0}, {0, 0, 1}}, 100.f, ~(1 << 5) & ~(1 << 0)).empty());
}

TEST_F(Physics3D, TurnedAndScaledBox) {
    crate_->transform()->setEulerAngles({0, 45, 0});
    crate_->transform()->setLocalScale({2, 1, 1});
    RaycastHit hit;
    // A 4 x 2 (x by z) box turned 45 degrees: the line through its centre leaves it sqrt(2) out,
    // its corners reach (2 + 1) / sqrt(2).
    ASSERT_TRUE(Physics::Raycast({-10, 0, 10}, {1, 0, 0}, hit, 100.f, 1));
    // Along the ray the faces at half depth 1 lie 1 / cos 45° = 1.414 from the centre and those at
    // half width 2 lie 2.828 out, so the ray enters by the nearer pair. Mask 1 keeps Sensor's
    // layer out.
    EXPECT_NEAR(hit.point.x, -std::sqrt(2.f), 1e-3f);
    EXPECT_NEAR(std::fabs(hit.normal.x), std::sqrt(0.5f), 1e-4f);
    Bounds b = crate_->bounds();
    EXPECT_NEAR(b.extents.x, 3.f / std::sqrt(2.f), 1e-3f);
}

// One overlap query and its answer. The half field holds half sizes, euler is in degrees, and
// expected must be in alphabetical order.
struct OverlapCase {
    const char* name;
    Vector3 center, half;
    Vector3 euler;
    int mask;
    QueryTriggerInteraction triggers;
    Names expected;
};

class Overlap3D : public Physics3D, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(Overlap3D, Finds) {
    const auto& p = GetParam();
    EXPECT_EQ(NamesOf(Physics::OverlapBox(p.center, p.half, Quaternion::Euler(p.euler), p.mask, p.triggers)), p.expected);
}

const auto kUse = QueryTriggerInteraction::UseGlobal;
// Crate ends at x = 1 and Ball begins at x = 4. GapBetween covers 1.3 to 3.7 and touches neither;
// TurnedIntoTheGap is long in z, and 90 degrees about y lays it along x from 0.9 to 4.1, reaching
// both. AboveTheFloor stops at y = -2.9, 0.1 over the mesh. LayerMask spans z from 4.5 to 10.5 and
// would meet Crate too, but for its mask.
INSTANTIATE_TEST_SUITE_P(
    Rows, Overlap3D,
    ::testing::Values(OverlapCase{"AroundTheCrate", {0, 0, 10}, {0.5f, 0.5f, 0.5f}, {}, -1, kUse, {"Crate"}},
                      OverlapCase{"CrateAndBall", {2.5f, 0, 10}, {2, 0.5f, 0.5f}, {}, -1, kUse, {"Ball", "Crate"}},
                      OverlapCase{"GapBetween", {2.5f, 0, 10}, {1.2f, 0.5f, 0.5f}, {}, -1, kUse, {}},
                      OverlapCase{"TurnedIntoTheGap", {2.5f, 0, 10}, {0.1f, 0.1f, 1.6f}, {0, 90, 0}, -1, kUse, {"Ball", "Crate"}},
                      OverlapCase{"SphereCornerMiss", {6.8f, 1.8f, 10}, {0.5f, 0.5f, 0.5f}, {}, -1, kUse, {}},
                      OverlapCase{"FloorByItsTriangles", {4, -3, 4}, {0.5f, 0.1f, 0.5f}, {}, -1, kUse, {"Floor"}},
                      OverlapCase{"AboveTheFloor", {4, -2.5f, 4}, {0.5f, 0.4f, 0.5f}, {}, -1, kUse, {}},
                      OverlapCase{"TriggerByDefault", {0, 0, 5}, {0.1f, 0.1f, 0.1f}, {}, -1, kUse, {"Sensor"}},
                      OverlapCase{"TriggerIgnored", {0, 0, 5}, {0.1f, 0.1f, 0.1f}, {}, -1, QueryTriggerInteraction::Ignore, {}},
                      OverlapCase{"LayerMask", {0, 0, 7.5f}, {0.2f, 0.2f, 3}, {}, 1 << 5, kUse, {"Sensor"}},
                      OverlapCase{"NotANumber", {NAN, 0, 0}, {1, 1, 1}, {}, -1, kUse, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics3D, MeshShapeIsTakenWhenAssigned) {
    auto mesh = floor_->sharedMesh();
    mesh->vertices[0].y = 2;  // changed in place: not yet seen
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-4, 5, -4.5f}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 8.f, 1e-3f);
    // It is the same pointer as before, so a setter that returned early on an equal pointer would
    // keep the old shape.
    floor_->setSharedMesh(mesh);  // assigned again: rebuilt
    ASSERT_TRUE(Physics::Raycast({-4, 5, -4.5f}, {0, -1, 0}, hit));
    // Corner 0 was raised by 2, and the ray comes down a tenth of the way across the triangle, so
    // the surface there is 1.8 higher and the distance falls from 8 to 6.2.
    EXPECT_NEAR(hit.distance, 8.f - 0.9f * 2.f, 1e-3f);  // the corner's weight there is 0.9
    floor_->setSharedMesh(nullptr);
    EXPECT_FALSE(Physics::Raycast({-4, 5, -4.5f}, {0, -1, 0}, hit, 100.f, 1 << 0));
}

TEST_F(Physics3D, BrokenMeshesAndShapesAreLeftOut) {
    auto bad = std::make_shared<Mesh>();
    bad->vertices = {{0, 0, 0}, {1, 0, 0}, {NAN, 0, 1}};
    // Three faults in one list: the first triangle uses the NaN vertex, the second names vertex 7
    // of three, and a single index is left over. No triangle remains, and one warning covers them
    // all.
    bad->triangles = {0, 1, 2, 0, 1, 7, 0};
    auto* m = Make<MeshCollider>("Broken", {0, 0, 0});
    m->setSharedMesh(bad);
    EXPECT_EQ(m->triangleCount(), 0);
    EXPECT_EQ(log_.Count(LogKind::Warning, {"MeshCollider", "\"Broken\""}), 1);
    crate_->transform()->setLocalScale({0, 1, 1});
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.f, 1, QueryTriggerInteraction::Ignore));
    // The result does not matter. This is a second query over the flattened box, so the count
    // below shows that it is not reported again.
    Physics::OverlapBox({0, 0, 10}, {1, 1, 1});
    EXPECT_EQ(log_.Count(LogKind::Warning, {"BoxCollider", "\"Crate\""}), 1);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, NAN));
}

TEST_F(Physics3D, DisabledAndInactiveAreNotSeen) {
    crate_->SetEnabled(false);
    RaycastHit hit;
    // Mask 1 leaves out Sensor's layer, so Crate is the only collider this ray could meet.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.f, 1));
    crate_->SetEnabled(true);
    // The component was enabled again first, so the next miss comes from the inactive object
    // alone.
    crate_->sceneObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.f, 1));
    crate_->sceneObject()->SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.f, 1));
}

}  // namespace
}  // namespace sk
