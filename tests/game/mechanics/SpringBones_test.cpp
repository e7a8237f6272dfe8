/*
 * Simulates a one-bone tail in a scene loaded from JSON and checks the spring's moving point
 * against the bone's transform. Load writes the scene, loads it and returns the skeleton, whose
 * rest pose is then already taken; tests may pose the bone or move the point before stepping with
 * Frames. The point moves by Verlet steps, so its velocity is the difference between
 * mCurrReferencePos and mPrevReferencePos. The last test calls the rotation helpers directly and
 * needs no world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "game/mechanics/SpringSkeleton.h"
#include "support/GameWorld.h"

namespace sk::test {
namespace {

// A tail: bone "Tail" at (0, 0) under "Body", its tip one unit to the right. Gravity is strong enough
// to see in a few frames.
class SpringBones : public GameWorld {
protected:
    // The arguments are raw JSON spliced in after the default fields, skeleton into the component
    // and bone into its single spring bone, so each must begin with a comma. A field given again,
    // such as Gravity, relies on the last value winning.
    ORVEX::SpringSkeleton* Load(const std::string& skeleton = "", const std::string& bone = "") {
        WriteAsset("Scenes/Springs.json", R"({"objects": [
          {"id": 1, "name": "Body", "components": [{"id": 2, "type": "SpringSkeleton", "Gravity": [0, -0.01, 0], "StiffnessScale": 0,
            "DragScale": 0, "mSpringBones": [{"transform": {"ref": 3}, "FixTransform": {"ref": 4})" + bone + R"(}])" + skeleton + R"(}],
           "children": [{"id": 3, "name": "Tail", "children": [{"id": 4, "name": "Tip", "transform": {"position": [1, 0, 0]}}]}]},
          {"id": 5, "name": "Ball", "transform": {"position": [1, -0.3, 0]}}]})");
        WriteAsset("Scenes/SceneList.json", R"({"scenes": ["Springs"]})");
        // The list has to be read again after it is written, so that LoadNow can find "Springs" by
        // name.
        SceneManager::ReloadSceneList();
        EXPECT_TRUE(SceneManager::LoadNow("Springs")) << log_.Dump();
        SceneObject* body = SceneObject::Find("Body");
        tail_ = SceneObject::Find("Tail")->transform();
        return body ? body->GetComponent<ORVEX::SpringSkeleton>() : nullptr;
    }
    Vector3 TipWorld() const { return SceneObject::Find("Tip")->transform()->position(); }
    Transform* tail_ = nullptr;
};

TEST_F(SpringBones, TheRestPoseIsTakenAtCreation) {
    ORVEX::SpringSkeleton* s = Load();
    ASSERT_TRUE(s) << log_.Dump();
    const ORVEX::SpringBone& b = s->mSpringBones[0];
    // No frame has run yet, so these values must come from loading. Current and previous point are
    // equal, which means the spring starts at rest.
    EXPECT_EQ(b.mInitialLocalRecover, (Vector3{1, 0, 0}));
    EXPECT_EQ(b.mInitialSpringLength, 1.f);
    EXPECT_EQ(b.mCurrReferencePos, (Vector3{1, 0, 0}));
    EXPECT_EQ(b.mPrevReferencePos, (Vector3{1, 0, 0}));
    EXPECT_TRUE(b.IsEnable);
}

TEST_F(SpringBones, UnderGravityTheTipFallsFasterEachFrameAtTheRestLength) {
    ORVEX::SpringSkeleton* s = Load();
    ASSERT_TRUE(s);
    std::vector<float> y;
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        // Gravity is a step per frame, not scaled by frame time. The drops of 0.01, 0.02, 0.03 and
        // 0.04 add up to heights near -0.01, -0.03, -0.06 and -0.10; pulling the point back to
        // length 1 bends them slightly, hence the wider tolerance below.
        y.push_back(s->mSpringBones[0].mCurrReferencePos.y);
        EXPECT_NEAR(s->mSpringBones[0].mCurrReferencePos.magnitude(), 1.f, 1e-5f);
    }
    // Verlet with no drag: each frame's drop is about one more gravity step than the last.
    EXPECT_NEAR(y[0], -0.01f, 1e-4f);
    EXPECT_NEAR(y[1] - y[0], -0.02f, 1e-3f);
    EXPECT_NEAR(y[2] - y[1], -0.03f, 1e-3f);
    // The bone turns to point at the simulated tip.
    const Vector3 tip = TipWorld();
    EXPECT_NEAR(tip.x, s->mSpringBones[0].mCurrReferencePos.x, 1e-4f);
    EXPECT_NEAR(tip.y, s->mSpringBones[0].mCurrReferencePos.y, 1e-4f);
}

TEST_F(SpringBones, StiffnessPullsTheTipBackTowardsItsRestDirection) {
    ORVEX::SpringSkeleton* s = Load(R"(, "Gravity": [0, 0, 0], "StiffnessScale": 0.05, "DragScale": 0.5)");
    ASSERT_TRUE(s);
    // Both points are set, to hang straight down without speed. Moving just the current one would
    // count as a velocity of (-1, -1) per frame.
    s->mSpringBones[0].mCurrReferencePos = s->mSpringBones[0].mPrevReferencePos = {0, -1, 0};
    Frames(200);
    EXPECT_NEAR(TipWorld().x, 1.f, 0.02f);
    EXPECT_NEAR(TipWorld().y, 0.f, 0.05f);
}

TEST_F(SpringBones, ADynamicRatioOfZeroLeavesTheBoneUntouched) {
    for (const char* where : {"skeleton", "bone"}) {
        SCOPED_TRACE(where);
        ORVEX::SpringSkeleton* s = std::string(where) == "skeleton" ? Load(R"(, "DynamicRatio": 0)") : Load("", R"(, "DynamicRatio": 0)");
        ASSERT_TRUE(s);
        // Gravity is still on, so a ratio of zero must stop both the writing of the rotation and
        // the movement of the point.
        tail_->setLocalEulerAngles({0, 0, 30});  // as an animation would pose it
        Frames(10);
        EXPECT_NEAR(tail_->localEulerAngles().z, 30.f, 1e-3f);
        EXPECT_EQ(s->mSpringBones[0].mCurrReferencePos, (Vector3{1, 0, 0}));
    }
}

TEST_F(SpringBones, ADisabledBoneKeepsItsRestRotationWhileItsPointStillMoves) {
    ORVEX::SpringSkeleton* s = Load();
    s->SetEnable(false);
    tail_->setLocalEulerAngles({0, 0, 30});
    Frames(5);
    // A 30 degree turn would have w = cos(15), about 0.966, so this tells the rest rotation from
    // the pose set above.
    EXPECT_NEAR(tail_->localRotation().w, 1.f, 1e-5f) << "back to the rest rotation";
    EXPECT_LT(s->mSpringBones[0].mCurrReferencePos.y, -0.05f);
    s->SetEnable(true);
    Frames(1);
    // One frame of gravity from rest would lower the tip by 0.01. It is below -0.05 at once
    // because the bone turns to the point that kept falling while it was disabled.
    EXPECT_LT(TipWorld().y, -0.05f);
}

TEST_F(SpringBones, ColliderSpheresPushTheTipOutThenBackToTheRestLength) {
    // A ball just below the tip's way down: the tip ends on its surface, one unit from the bone.
    ORVEX::SpringSkeleton* s = Load(R"(, "mSpringColliders": [{"Radius": 0.2, "transform": {"ref": 5}}])", R"(, "Radius": 0.05)");
    ASSERT_TRUE(s);
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        const Vector3 p = s->mSpringBones[0].mCurrReferencePos;
        EXPECT_NEAR(p.magnitude(), 1.f, 1e-4f);
        EXPECT_GE(Vector3::Distance(p, {1, -0.3f, 0}), 0.25f - 0.05f) << "frame " << i;  // out of the sphere but for the re-length
    }
}

TEST_F(SpringBones, SetScaleCompoundsOnEveryRadius) {
    ORVEX::SpringSkeleton* s = Load(R"(, "mSpringColliders": [{"Radius": 0.5, "transform": {"ref": 5}}])");
    s->SetScale(2.f);
    s->SetScale(2.f);
    // Each call multiplies the current radius, not the original one: 0.05 * 2 * 2 = 0.2 for the
    // bone's default and 0.5 * 2 * 2 = 2 for the collider.
    EXPECT_FLOAT_EQ(s->mSpringBones[0].Radius, 0.2f);
    EXPECT_FLOAT_EQ(s->mSpringColliders[0].Radius, 2.f);
}

TEST_F(SpringBones, ABoneWithoutItsTransformsIsSkippedWithAWarning) {
    // Writes its own scene because Load always fills in both references.
    WriteAsset("Scenes/Springs.json", R"({"objects": [{"name": "Body", "components": [{"type": "SpringSkeleton",
      "mSpringBones": [{"transform": null, "FixTransform": null}]}]}]})");
    WriteAsset("Scenes/SceneList.json", R"({"scenes": ["Springs"]})");
    SceneManager::ReloadSceneList();
    ASSERT_TRUE(SceneManager::LoadNow("Springs"));
    Frames(3);
    // One warning after three frames: the bone is reported once, not each time it is skipped.
    EXPECT_EQ(log_.Count(LogKind::Warning), 1) << log_.Dump();
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

TEST(SpringRotations, FromToAndTheBlendTakeTheShortWay) {
    const Vector3 x{1, 0, 0}, y{0, 1, 0};
    const Vector3 turned = ORVEX::FromToRotation(x, y) * x;
    EXPECT_NEAR(turned.x, 0.f, 1e-5f);
    EXPECT_NEAR(turned.y, 1.f, 1e-5f);
    // Opposite vectors have no unique turning axis, so any half turn that lands on -x will do. A
    // zero vector has no direction and gives the identity.
    const Vector3 back = ORVEX::FromToRotation(x, -x) * x;
    EXPECT_NEAR(back.x, -1.f, 1e-5f);
    EXPECT_EQ(ORVEX::FromToRotation(Vector3{}, y), Quaternion::identity());
    const Quaternion half = ORVEX::LerpRotation(Quaternion::identity(), Quaternion::AngleAxis(90, {0, 0, 1}), 0.5f);
    EXPECT_NEAR(half.eulerAngles().z, 45.f, 1e-3f);
    // The same turn written with the other sign blends the short way.
    const Quaternion q = Quaternion::AngleAxis(90, {0, 0, 1});
    // All four signs flipped is the same rotation. Blending it with the identity as it stands
    // would go the long way round and give 225 degrees instead of 45.
    const Quaternion other{-q.x, -q.y, -q.z, -q.w};
    EXPECT_NEAR(ORVEX::LerpRotation(Quaternion::identity(), other, 0.5f).eulerAngles().z, 45.f, 1e-3f);
}

}  // namespace
}  // namespace sk::test
