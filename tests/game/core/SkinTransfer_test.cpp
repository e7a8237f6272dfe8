#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/core/NQUtils.h"
#include "game/mechanics/SpringSkeleton.h"
#include "support/GameWorld.h"

namespace sk::test {
namespace {

SceneObject* Child(SceneObject* parent, const std::string& name) {
    SceneObject* o = SceneObject::Create(name);
    o->transform()->SetParent(parent->transform(), false);
    return o;
}

// A dressed character: "Character" with the skeleton Hip > Spine > Tail, and a skin prefab
// "NewSkin" > "Body" whose mesh is bound to a skeleton of its own with the same bone names, with a
// spring bone on its tail and a collider at its hip.
class SkinTransfer : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        character_ = SceneObject::Create("Character");
        hip_ = Child(character_, "Hip")->transform();
        spine_ = Child(hip_->sceneObject(), "Spine")->transform();
        tail_ = Child(spine_->sceneObject(), "Tail")->transform();

        skinObject_ = SceneObject::Create("NewSkin");
        skinObject_->transform()->SetParent(character_->transform(), false);
        body_ = Child(skinObject_, "Body");
        SceneObject* ownHip = Child(skinObject_, "Hip");
        SceneObject* ownSpine = Child(ownHip, "Spine");
        SceneObject* ownTail = Child(ownSpine, "Tail");
        Child(ownTail, "TailTip");
        skin_ = body_->AddComponent<SkinnedMeshRenderer>();
        skin_->bones = {Handle<Transform>(ownHip->transform()), Handle<Transform>(ownSpine->transform()),
                        Handle<Transform>(ownTail->transform())};
        skin_->rootBone = Handle<Transform>(ownHip->transform());
        springs_ = body_->AddComponent<ORVEX::SpringSkeleton>();
        ORVEX::SpringBone bone;
        bone.transform = Handle<Transform>(ownTail->transform());
        bone.FixTransform = Handle<Transform>(SceneObject::Find("TailTip")->transform());
        springs_->mSpringBones.push_back(bone);
        ORVEX::SpringCollider collider;
        collider.transform = Handle<Transform>(ownHip->transform());
        springs_->mSpringColliders.push_back(collider);
    }
    std::vector<Transform*> Targets() const { return {hip_, spine_, tail_}; }

    SceneObject* character_ = nullptr;
    Transform *hip_ = nullptr, *spine_ = nullptr, *tail_ = nullptr;
    SceneObject* skinObject_ = nullptr;
    SceneObject* body_ = nullptr;
    SkinnedMeshRenderer* skin_ = nullptr;
    ORVEX::SpringSkeleton* springs_ = nullptr;
};

TEST_F(SkinTransfer, TheSkinMovesOntoTheTargetSkeletonBoneForBoneByName) {
    Handle<SceneObject> prefab(skinObject_);
    SkinnedMeshRenderer* moved = NQUtils::Skin2Skeleton(skinObject_, Targets());
    ASSERT_EQ(moved, skin_);
    EXPECT_EQ(body_->transform()->parent(), character_->transform()) << "next to the skin it came in";
    std::vector<Transform*> bones;
    for (auto& b : skin_->bones) bones.push_back(b.get());
    EXPECT_EQ(bones, Targets());
    EXPECT_EQ(skin_->rootBone.get(), hip_);
    // The spring tail now swings the character's own tail, its old tip forgotten.
    EXPECT_EQ(springs_->mSpringBones[0].transform.get(), tail_);
    EXPECT_FALSE(springs_->mSpringBones[0].FixTransform);
    EXPECT_EQ(springs_->mSpringColliders[0].transform.get(), hip_);
    // The prefab goes at the end of the frame; the moved body stays.
    EXPECT_TRUE(prefab);
    Frames(1);
    EXPECT_FALSE(prefab);
    EXPECT_TRUE(Handle<SceneObject>(body_));
}

TEST_F(SkinTransfer, ABoneWithoutANamesakeIsDroppedAndTheRootStaysWhenUnmatched) {
    // No hip among the targets: the bone list shifts and the root bone is left as it was.
    Transform* ownHip = skin_->rootBone.get();
    NQUtils::Skin2Skeleton(skinObject_, {spine_, tail_});
    ASSERT_EQ(skin_->bones.size(), 2u);
    EXPECT_EQ(skin_->bones[0].get(), spine_);
    EXPECT_EQ(skin_->bones[1].get(), tail_);
    EXPECT_EQ(skin_->rootBone.get(), ownHip);
    EXPECT_EQ(log_.Count(LogKind::Warning), 1) << log_.Dump();
}

TEST_F(SkinTransfer, NoActiveSkinMovesNothing) {
    body_->SetActive(false);
    EXPECT_EQ(NQUtils::Skin2Skeleton(skinObject_, Targets()), nullptr);
    EXPECT_EQ(NQUtils::Skin2Skeleton(nullptr, Targets()), nullptr);
    Frames(1);
    EXPECT_TRUE(Handle<SceneObject>(skinObject_)) << "nothing destroyed";
}

TEST_F(SkinTransfer, ASkinnedMeshIsMeasuredByItsBoxInItsRootBonesSpace) {
    // The root bone stands at (5, 1, 0), turned a quarter round z and scaled by 2; the mesh's box of
    // 1 x 2 x 0 about (0.5, 0, 0) in that space lies at x 3..7, y 1..3 in the world.
    hip_->setPosition({5, 1, 0});
    hip_->setEulerAngles({0, 0, 90});
    hip_->setLocalScale({2, 2, 2});
    SceneObject* skinned = SceneObject::Create("Skinned");
    skinned->transform()->setPosition({-40, 0, 0});  // its own place does not count, only the root bone's
    auto* s = skinned->AddComponent<SkinnedMeshRenderer>();
    s->rootBone = Handle<Transform>(hip_);
    s->localBounds = Bounds({0.5f, 0, 0}, {1, 2, 0});
    const Bounds box = NQUtils::CalcObjectBoundsInWorld(skinned);
    EXPECT_NEAR(box.min().x, 3.f, 1e-4f);
    EXPECT_NEAR(box.max().x, 7.f, 1e-4f);
    EXPECT_NEAR(box.min().y, 1.f, 1e-4f);
    EXPECT_NEAR(box.max().y, 3.f, 1e-4f);
    // Without a root bone it is measured as an object without a mesh: its own position.
    s->rootBone.reset();
    const Bounds point = NQUtils::CalcObjectBoundsInWorld(skinned);
    EXPECT_NEAR(point.center.x, -40.f, 1e-4f);
    EXPECT_EQ(point.size(), Vector3{});
}

}  // namespace
}  // namespace sk::test
