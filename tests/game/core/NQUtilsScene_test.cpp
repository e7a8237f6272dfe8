/*
 * Runs the NQUtils helpers that need live scene objects: unit conversion, ray hits, child
 * searches, templates, layers, shaders, bounds and collider merging. A fixture on top of GameWorld
 * names layer 8 for the length of a test and puts the global settings back afterwards, and a
 * second fixture adds a camera and three boxes for the ray tests. Each test builds a small tree,
 * calls the helper and checks positions, layers or hits worked out by hand. Many trees contain an
 * inactive object, because the helpers differ in whether they take such objects into account.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "engine/core/LayerMask.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/NQUtils.h"
#include "support/GameWorld.h"

namespace {

using sk::SceneObject;
using sk::Vector3;

// Passing false keeps the child's local values instead of its place in the world. Under a parent
// scaled by 2 the child therefore doubles in size, which the expected numbers of the bounds test
// rely on. Children keep the order in which they are added, and the name search depends on that
// order.
SceneObject* Child(SceneObject* parent, const std::string& name) {
    SceneObject* o = SceneObject::Create(name);
    o->transform()->SetParent(parent->transform(), false);
    return o;
}

// A square in the plane z = 0 with sides of 2 * half, cut along the diagonal from corner 0 to
// corner 2. Its two triangles are what the merge test counts, and each call builds a separate
// mesh.
std::shared_ptr<sk::Mesh> Quad(float half) {
    auto mesh = std::make_shared<sk::Mesh>();
    mesh->vertices = {{-half, -half, 0}, {half, -half, 0}, {half, half, 0}, {-half, half, 0}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    return mesh;
}

// Compares each axis on its own with a small tolerance, since rotations and scales leave rounding
// errors; the label tells which check failed.
void ExpectVector(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Layer names and screen density are global and outlive a test, so whatever a test changes here
// has to be restored in TearDown.
class Scene : public sk::test::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        // Read the old name before overwriting it, or TearDown would have nothing to put back.
        savedLayer8_ = sk::LayerMask::LayerToName(8);
        sk::LayerMask::SetLayerName(8, "Props");
    }
    // Runs even when a test fails, so a density changed halfway through does not leak into the
    // next one. The base class is torn down last, mirroring SetUp.
    void TearDown() override {
        sk::LayerMask::SetLayerName(8, savedLayer8_);
        sk::Screen::SetDpi(320.f);
        GameWorld::TearDown();
    }
    std::string savedLayer8_;
};

// The factor is density / 160: 2 at 320, 1 at 160 and 3 at 480, so 30 pixels become 10 units.
// Changing the density between calls shows that the factor is not cached.
TEST_F(Scene, DensityIndependentUnitsFollowTheScreenDensity) {
    sk::Screen::SetDpi(320.f);
    EXPECT_FLOAT_EQ(NQUtils::Dp2Pixel(10.f), 20.f);
    EXPECT_FLOAT_EQ(NQUtils::Pixel2Dp(20.f), 10.f);
    ExpectVector(NQUtils::Dp2Pixel(Vector3{1, -2, 3}), {2, -4, 6}, "3D");
    EXPECT_FLOAT_EQ(NQUtils::Pixel2Dp(sk::Vector2{8, 4}).y, 2.f);
    sk::Screen::SetDpi(160.f);
    EXPECT_FLOAT_EQ(NQUtils::Dp2Pixel(10.f), 10.f);
    sk::Screen::SetDpi(480.f);
    EXPECT_FLOAT_EQ(NQUtils::Pixel2Dp(30.f), 10.f);
}

// The scene of the hit tests, seen by an orthographic main camera at (0, 0, -10) looking along +z:
//   Target  box 2 x 2 x 2 at (0, 0, 0)
//   Shield  box 1 x 1 x 1 at (0, 0, -3) on layer 8, in front of the target's centre only
//   Side    box 1 x 1 x 1 at (4, 0, 0)
class HitTests : public Scene {
protected:
    void SetUp() override {
        Scene::SetUp();
        SceneObject* cam = SceneObject::Create("Main Camera");
        // The helpers find their default camera by this tag; one test removes it to leave them
        // without any.
        cam->SetTag("MainCamera");
        cam->transform()->setPosition({0, 0, -10});
        camera_ = cam->AddComponent<sk::Camera>();
        target_ = Box("Target", {0, 0, 0}, 2.f);
        shield_ = Box("Shield", {0, 0, -3}, 1.f);
        // Only the shield leaves the default layer, so a mask without bit 8 looks straight through
        // it.
        shield_->SetLayer(8);
        side_ = Box("Side", {4, 0, 0}, 1.f);
    }
    // The box is centred on its object, so its front face lies size / 2 nearer to the camera than
    // the given position.
    SceneObject* Box(const std::string& name, Vector3 at, float size) {
        SceneObject* o = SceneObject::Create(name);
        o->transform()->setPosition(at);
        o->AddComponent<sk::BoxCollider>()->size = {size, size, size};
        return o;
    }
    // Where the camera sees that point of the plane z = 0, whatever the screen's size.
    Vector3 Screen(float worldX, float worldY) const { return camera_->WorldToScreenPoint({worldX, worldY, 0.f}); }
    sk::Camera* camera_ = nullptr;
    SceneObject *target_ = nullptr, *shield_ = nullptr, *side_ = nullptr;
};

TEST_F(HitTests, ANearerColliderHidesTheObjectUnlessAllHitsAreTaken) {
    struct Case {
        const char* name;
        Vector3 screen;
        SceneObject* go;
        bool nearest, all;
    };
    // With all hits off, the object must be the first thing on the ray. At (0.8, 0.8) the ray
    // misses the shield, which reaches only 0.5 from the centre, but still meets the target, which
    // reaches 1. At x = 2.5 it runs through the gap between the target's edge at 1 and the side
    // box's edge at 3.5.
    const Case cases[] = {
        {"target behind the shield", Screen(0, 0), target_, false, true},
        {"target beside the shield", Screen(0.8f, 0.8f), target_, true, true},
        {"the shield itself", Screen(0, 0), shield_, true, true},
        {"side box", Screen(4, 0.2f), side_, true, true},
        {"target missed", Screen(2.5f, 0), target_, false, false},
    };
    for (const Case& c : cases) {
        SceneObject* go = c.go;
        sk::RaycastHit hit;
        EXPECT_EQ(NQUtils::IsScreenPointHitObject(c.screen, go, camera_, hit, false), c.nearest) << c.name;
        EXPECT_EQ(NQUtils::IsScreenPointHitObject(c.screen, go, camera_, hit, true), c.all) << c.name;
        // Looks at the second call's result, which replaced that of the first. For the target
        // behind the shield the hit must name the target, not the nearer shield.
        if (c.all) EXPECT_EQ(hit.collider ? hit.collider->sceneObject() : nullptr, go) << c.name;
        else EXPECT_FALSE(hit) << c.name << ": the hit is cleared";
        // The short forms take the main camera or drop the hit.
        EXPECT_EQ(NQUtils::IsScreenPointHitObject(c.screen, go, camera_), c.nearest) << c.name;
        // Here the third argument is the all-hits flag and the main camera is used.
        EXPECT_EQ(NQUtils::IsScreenPointHitObject(c.screen, go, true), c.all) << c.name;
        EXPECT_EQ(NQUtils::IsScreenPointHitObject(c.screen, go, hit, false), c.nearest) << c.name;
    }
}

TEST_F(HitTests, WorldPointsAreAimedAtFromTheCamera) {
    // From (0, 0, -10) towards (4, 0, 0) the ray passes the shield's side and reaches the side box.
    sk::RaycastHit hit;
    EXPECT_TRUE(NQUtils::IsWorldPointHitObject({4, 0, 0}, side_, hit, false));
    // The face is at z = -0.5, which is 9.5 of the 10 units of depth, so x is 4 * 0.95 = 3.8. The
    // ray starts at the camera's position and slants, although the camera is orthographic.
    ExpectVector(hit.point, {3.8f, 0, -0.5f}, "the side box's front face");
    EXPECT_FALSE(NQUtils::IsWorldPointHitObject({0, 0, 0}, target_, camera_, hit, false));  // the shield is first
    EXPECT_TRUE(NQUtils::IsWorldPointHitObject({0, 0, 0}, shield_, camera_));
    EXPECT_FALSE(NQUtils::IsWorldPointHitObject({0, 0, -10}, shield_, camera_));  // no direction
    // A null camera passed explicitly means no hit; these forms do not fall back to the main
    // camera.
    EXPECT_FALSE(NQUtils::IsWorldPointHitObject({0, 0, 0}, shield_, nullptr, hit, true));
    EXPECT_FALSE(NQUtils::IsScreenPointHitObject(Screen(0, 0), shield_, nullptr, hit, true));
}

TEST_F(HitTests, TheClosestPointIsTheNearestHitOfTheMaskedLayers) {
    sk::RaycastHit hit;
    // Unlike the object tests, this helper takes a null camera as a request for the main one. The
    // hit is at -3 - 0.5 = -3.5, the shield's front face.
    ASSERT_TRUE(NQUtils::ScreenPointRaycastClosestPoint(Screen(0, 0), hit, sk::Physics::DefaultRaycastLayers,
                                                        sk::Physics::kInfinity, nullptr));
    EXPECT_EQ(hit.collider->sceneObject(), shield_);
    EXPECT_NEAR(hit.point.z, -3.5f, 1e-4f);
    // The mask has every bit but 8, so the ray passes the shield and finds the target.
    ASSERT_TRUE(NQUtils::ScreenPointRaycastClosestPoint(Screen(0, 0), hit, ~(1 << 8), sk::Physics::kInfinity, camera_));
    EXPECT_EQ(hit.collider->sceneObject(), target_);
    // The target's front face at z = -1 lies 9 units from the camera, beyond a ray of length 5.
    EXPECT_FALSE(NQUtils::ScreenPointRaycastClosestPoint(Screen(0, 0), hit, ~(1 << 8), 5.f, camera_));  // too short
    EXPECT_FALSE(NQUtils::ScreenPointRaycastClosestPoint(Screen(2.5f, 0), hit, -1, sk::Physics::kInfinity, camera_));
    // With the tag gone there is no main camera, and the forms that depend on one report no hit
    // instead of failing.
    camera_->sceneObject()->SetTag("Untagged");
    EXPECT_FALSE(NQUtils::ScreenPointRaycastClosestPoint(Screen(0, 0), hit, -1, sk::Physics::kInfinity, nullptr));
    EXPECT_FALSE(NQUtils::IsScreenPointHitObject(Screen(0, 0), shield_, true));
}

TEST_F(Scene, ChildSearchesCompareEachLevelBeforeGoingDeeper) {
    //   Root
    //     A  (inactive)
    //       Twin        <- a grandchild under the earlier child
    //     B
    //       Twin
    //       C
    //         Deep
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* a = Child(root, "A");
    SceneObject* twinA = Child(a, "Twin");
    SceneObject* b = Child(root, "B");
    Child(b, "Twin");
    SceneObject* deep = Child(Child(b, "C"), "Deep");
    deep->AddComponent<sk::BoxCollider>();
    // Switched off so that finding its Twin below proves that inactive branches are searched too.
    a->SetActive(false);

    EXPECT_EQ(NQUtils::FindObjectByName(root, "B"), b);
    // The plain search looks at direct children only, and both Twins are one level further down.
    EXPECT_EQ(NQUtils::FindObjectByName(root, "Twin"), nullptr);
    // Both Twins are equally deep, so the one under the earlier child wins.
    EXPECT_EQ(NQUtils::FindObjectByNameInAllChildren(root, "Twin"), twinA);
    EXPECT_EQ(NQUtils::FindObjectByNameInAllChildren(root, "Deep"), deep);
    // Names are compared with case.
    EXPECT_EQ(NQUtils::FindObjectByNameInAllChildren(root, "twin"), nullptr);
    EXPECT_EQ(NQUtils::FindObjectByNameInAllChildren(nullptr, "Twin"), nullptr);
    // A direct child of the name wins over both grandchildren.
    SceneObject* direct = Child(root, "Twin");
    EXPECT_EQ(NQUtils::FindObjectByNameInAllChildren(root, "Twin"), direct);

    EXPECT_EQ(NQUtils::FindComponent<sk::BoxCollider>(root, "Deep"), deep->GetComponent<sk::BoxCollider>());
    // B is found but has no collider itself. The one on Deep below it does not count, and the
    // result is null just as for an unknown name.
    EXPECT_EQ(NQUtils::FindComponent<sk::BoxCollider>(root, "B"), nullptr);
    EXPECT_EQ(NQUtils::FindComponent<sk::BoxCollider>(root, "Nobody"), nullptr);
}

TEST_F(Scene, TemplatesAreClonedAtRootUnderAParentOrAtAPlace) {
    // The template is asked for by its path below Resources, without the extension.
    WriteAsset("Resources/Props/Crate.json",
               R"({"template": {"name": "Crate", "layer": 8, "transform": {"position": [1, 2, 0], "scale": [2, 2, 2]},
                   "components": [{"type": "BoxCollider", "size": [1, 1, 1]}],
                   "children": [{"name": "Lid", "transform": {"position": [0, 1, 0]}}]}})");
    SceneObject* parent = SceneObject::Create("Shelf");
    parent->transform()->setPosition({10, 0, 0});

    SceneObject* plain = NQUtils::InstantiateTemplate("Props/Crate");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->transform()->parent(), nullptr);
    EXPECT_EQ(plain->layer(), 8);
    ASSERT_NE(NQUtils::FindObjectByName(plain, "Lid"), nullptr);
    EXPECT_NE(plain->GetComponent<sk::BoxCollider>(), nullptr);

    SceneObject* under = NQUtils::InstantiateTemplate("Props/Crate", parent);
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->transform()->parent(), parent->transform());
    // The template's position is taken as local to the parent, so in the world the crate stands at
    // (11, 2, 0).
    ExpectVector(under->transform()->localPosition(), {1, 2, 0}, "kept local position");
    ExpectVector(under->transform()->localScale(), {2, 2, 2}, "kept local scale");

    SceneObject* placed = NQUtils::InstantiateTemplate("Props/Crate", {3, 4, 5}, sk::Quaternion::Euler({0, 0, 90}), parent);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->transform()->parent(), parent->transform());
    // With an explicit place the numbers are world values: under a parent at (10, 0, 0) the local
    // position has to become (-7, 4, 5).
    ExpectVector(placed->transform()->position(), {3, 4, 5}, "world position");
    ExpectVector(placed->transform()->eulerAngles(), {0, 0, 90}, "world rotation");

    // Cleared so that the count below covers only the two failing calls, one error each.
    log_.Clear();
    EXPECT_EQ(NQUtils::InstantiateTemplate("Props/Missing"), nullptr);
    EXPECT_EQ(NQUtils::InstantiateTemplate("Props/Missing", parent), nullptr);
    EXPECT_EQ(log_.Count(sk::LogKind::Error, {"Props/Missing"}), 2) << log_.Dump();
    // An explicit null parent is refused with an error. It is not a way to ask for an object at
    // root level, which the form without a parent does.
    EXPECT_EQ(NQUtils::InstantiateTemplate("Props/Crate", nullptr), nullptr);
    EXPECT_TRUE(log_.Contains(sk::LogKind::Error, "no parent")) << log_.Dump();
    // Only the two successful calls with a parent added a child; the failed ones left nothing
    // behind.
    EXPECT_EQ(parent->transform()->childCount(), 2u);
}

TEST_F(Scene, AddChildResetsTheLocalTransformAndMayTakeTheLayer) {
    SceneObject* parent = SceneObject::Create("Parent");
    parent->transform()->setPosition({5, 6, 7});
    parent->transform()->setEulerAngles({0, 0, 45});
    parent->SetLayer(8);
    // The child starts with its own place, turn, scale and layer, so each reset is visible. Only
    // the follow flag may change the layer.
    for (bool follow : {false, true}) {
        SceneObject* child = SceneObject::Create("Child");
        child->SetLayer(5);
        SceneObject* grandchild = Child(child, "Grandchild");
        grandchild->SetLayer(4);
        child->transform()->setPosition({-3, 2, 1});
        child->transform()->setEulerAngles({10, 20, 30});
        child->transform()->setLocalScale({3, 0.5f, 2});
        EXPECT_EQ(NQUtils::AddChild(parent, child, follow), child);
        EXPECT_EQ(child->transform()->parent(), parent->transform());
        ExpectVector(child->transform()->position(), {5, 6, 7}, "at the parent's origin");
        ExpectVector(child->transform()->localScale(), {1, 1, 1}, "scale 1");
        ExpectVector(child->transform()->localEulerAngles(), {0, 0, 0}, "no rotation");
        EXPECT_EQ(child->layer(), follow ? 8 : 5);
        // The layer is given to the child alone, not to the objects below it.
        EXPECT_EQ(grandchild->layer(), 4);
    }
}

TEST_F(Scene, LayerMasksSetABitPerName) {
    // Default is layer 0 and Props is layer 8, so the mask is 1 + 256 = 257.
    EXPECT_EQ(NQUtils::CalcLayer({"Default", "Props"}), 257);
    EXPECT_EQ(NQUtils::CalcLayer({"UI"}), 32);
    EXPECT_EQ(NQUtils::CalcLayer({}), 0);
    EXPECT_EQ(NQUtils::CalcLayer({"No Such Layer"}), INT_MIN);  // -1 & 31 is bit 31
}

TEST_F(Scene, RenderersOfActiveObjectsMoveToTheLayer) {
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* drawn = Child(root, "Drawn");
    drawn->AddComponent<sk::MeshRenderer>();
    SceneObject* plain = Child(root, "Plain");
    SceneObject* hidden = Child(root, "Hidden");
    hidden->AddComponent<sk::MeshRenderer>();
    hidden->SetActive(false);
    root->AddComponent<sk::MeshRenderer>();

    // Reaches the root and active descendants that have a renderer. Plain has none and Hidden is
    // inactive, so both stay on layer 0.
    NQUtils::SetAllRenderersLayer(root, "Props");
    EXPECT_EQ(root->layer(), 8);
    EXPECT_EQ(drawn->layer(), 8);
    EXPECT_EQ(plain->layer(), 0);
    EXPECT_EQ(hidden->layer(), 0);

    log_.Clear();
    NQUtils::SetAllRenderersLayer(root, "Nowhere");
    // An unknown name changes no layer; the objects stay where the first call put them.
    EXPECT_EQ(drawn->layer(), 8);
    EXPECT_TRUE(log_.Contains(sk::LogKind::Error, "\"Nowhere\" is no layer")) << log_.Dump();
}

TEST_F(Scene, ShadersAreReplacedOnEachRenderersOwnMaterial) {
    // One material used by three renderers, so that a change made to the shared object itself
    // would show up on the outsider.
    auto shared = std::make_shared<sk::Material>("Sprite");
    SceneObject* root = SceneObject::Create("Root");
    auto* top = root->AddComponent<sk::MeshRenderer>();
    top->SetSharedMaterial(shared);
    SceneObject* hidden = Child(root, "Hidden");
    auto* inner = hidden->AddComponent<sk::MeshRenderer>();
    inner->SetSharedMaterial(shared);
    hidden->SetActive(false);
    auto* bare = Child(hidden, "Bare")->AddComponent<sk::MeshRenderer>();
    SceneObject* outsider = SceneObject::Create("Outsider");
    auto* other = outsider->AddComponent<sk::MeshRenderer>();
    other->SetSharedMaterial(shared);

    // Inactive objects are included here, unlike in the layer helper. Each renderer gets its own
    // copy before the shader changes, so the two end up with different materials and the shared
    // one keeps its shader.
    NQUtils::SetShader(root, "Solid");
    EXPECT_EQ(top->sharedMaterial()->shaderName(), "Solid");
    EXPECT_EQ(inner->sharedMaterial()->shaderName(), "Solid");
    EXPECT_NE(top->sharedMaterial(), inner->sharedMaterial());
    EXPECT_EQ(shared->shaderName(), "Sprite");
    EXPECT_EQ(other->sharedMaterial(), shared);
    EXPECT_EQ(bare->sharedMaterial(), nullptr);  // no material, nothing to change
}

TEST_F(Scene, BoundsCoverTheMeshesOfTheTreeInWorldSpace) {
    SceneObject* root = SceneObject::Create("Root");
    root->transform()->setPosition({10, 0, 0});
    root->transform()->setLocalScale({2, 2, 2});
    root->AddComponent<sk::MeshFilter>()->sharedMesh = Quad(1.f);  // world x 8..12, y -2..2
    SceneObject* turned = Child(root, "Turned");
    turned->transform()->setLocalPosition({0, 3, 0});                  // world (10, 6, 0)
    turned->transform()->setLocalEulerAngles({0, 90, 0});              // the quad now stands in the z direction
    turned->AddComponent<sk::MeshFilter>()->sharedMesh = Quad(0.5f);  // world y 5..7, z -1..1
    SceneObject* marker = Child(root, "Marker");
    marker->transform()->setLocalPosition({-4, 0, 0});  // world (2, 0, 0): no mesh, its position counts
    SceneObject* hidden = Child(root, "Hidden");
    // At world y = -100 its mesh would pull the lower bound to -102, so the expected -2 proves
    // that inactive objects are skipped.
    hidden->transform()->setLocalPosition({0, -50, 0});
    hidden->AddComponent<sk::MeshFilter>()->sharedMesh = Quad(1.f);
    hidden->SetActive(false);

    // The lowest x comes from the marker at 10 - 4 * 2 = 2 and the highest from the root's quad.
    // The turned quad supplies the top at y = 7 and the whole depth of -1 to 1.
    const sk::Bounds box = NQUtils::CalcObjectBoundsInWorld(root);
    ExpectVector(box.min(), {2, -2, -1}, "min");
    ExpectVector(box.max(), {12, 7, 1}, "max");

    SceneObject* lone = SceneObject::Create("Lone");
    lone->transform()->setPosition({3, 4, 5});
    const sk::Bounds point = NQUtils::CalcObjectBoundsInWorld(lone);
    ExpectVector(point.center, {3, 4, 5}, "a lone object is its position");
    ExpectVector(point.size(), {0, 0, 0}, "with no size");
    // The object asked about is itself inactive, so nothing is gathered, and its own position is
    // not used either.
    const sk::Bounds none = NQUtils::CalcObjectBoundsInWorld(hidden);
    ExpectVector(none.center, {0, 0, 0}, "an inactive object is the empty box at the origin");
    ExpectVector(none.size(), {0, 0, 0}, "an inactive object has no size");
}

TEST_F(Scene, MeshCollidersMergeIntoOneOnTheTarget) {
    SceneObject* target = SceneObject::Create("Target");
    target->transform()->setPosition({0, 0, 5});
    target->AddComponent<sk::MeshCollider>()->setSharedMesh(Quad(0.5f));                           // world (0, 0, 5)
    SceneObject* left = Child(target, "Left");
    left->transform()->setLocalPosition({-3, 0, 0});
    left->AddComponent<sk::MeshCollider>()->setSharedMesh(Quad(0.5f));  // world (-3, 0, 5)
    SceneObject* right = Child(target, "Right");
    right->transform()->setLocalPosition({3, 0, 1});
    // Scaled to check that the merge carries each child's transform into the vertices, not just
    // its position.
    right->transform()->setLocalScale({2, 2, 2});
    right->AddComponent<sk::MeshCollider>()->setSharedMesh(Quad(0.5f));  // world x 2..4 at z 6
    SceneObject* off = Child(target, "Off");
    off->transform()->setLocalPosition({0, 10, 0});
    off->AddComponent<sk::MeshCollider>()->setSharedMesh(Quad(0.5f));
    off->SetActive(false);

    sk::MeshCollider* merged = NQUtils::CombineMeshCollidersToTarget(target, true);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->sceneObject(), target);
    // Three active quads of two triangles each; the inactive one is not merged.
    EXPECT_EQ(merged->triangleCount(), 6);
    Frames(1);  // the old colliders go at the end of the frame
    // Without the frame above, the target's old collider would still be counted beside the merged
    // one.
    EXPECT_EQ(target->GetComponents<sk::MeshCollider>().size(), 1u);
    EXPECT_EQ(left->GetComponent<sk::MeshCollider>(), nullptr);
    EXPECT_NE(off->GetComponent<sk::MeshCollider>(), nullptr);  // inactive: left alone

    struct Probe {
        float x, y;
        float distance;  // negative: no hit
    };
    // Rays start at z = 0 and run along +z, so the distance equals the surface's z. (3.9, 0.9)
    // hits only if Right's scale of 2 was kept, (1.5, 0) runs between the quads, and (0, 10) is
    // where the inactive one stands. The 5 in the first row also shows that vertices are stored
    // relative to the target: world values would be moved a second time, to z = 10.
    const Probe probes[] = {{0, 0, 5}, {-3, 0.4f, 5}, {3.9f, 0.9f, 6}, {1.5f, 0, -1}, {0, 10, -1}};
    for (const Probe& p : probes) {
        sk::RaycastHit hit;
        const bool hitSomething = sk::Physics::Raycast(Vector3{p.x, p.y, 0}, Vector3{0, 0, 1}, hit);
        EXPECT_EQ(hitSomething, p.distance >= 0) << p.x << "," << p.y;
        if (hitSomething) {
            // Every hit must belong to the merged collider, which rules out an old one still
            // answering at the same place.
            EXPECT_EQ(hit.collider.get(), merged) << p.x << "," << p.y;
            EXPECT_NEAR(hit.distance, p.distance, 1e-4f) << p.x << "," << p.y;
        }
    }
}

}  // namespace
