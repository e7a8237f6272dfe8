#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/core/Transform.h"
#include "game/levels/GModeMaskShow.h"
#include "tests/game/levels/GModeDragWorld.h"

namespace sk::test {
namespace {

// The lens (a 2 x 2 handle for the finger, and a 1 x 1 area that must hold a point) starts at the
// origin; the points are objects "P0".. placed by the tests, far away at first.
class MaskShow : public DragWorld {
protected:
    void SetUp() override {
        DragWorld::SetUp();
        Clip("Audio/scan2", 3.0);
        WriteAsset("Resources/Clips/Pop.json", R"({"type": "AnimationClip", "curves": [
            {"path": "", "type": "Transform", "property": "localScale.x", "curve": [[0, 1], [0.2, 2]]}]})");
    }
    GModeMaskShow* Load(int points, bool findAll = false) {
        std::string objects, refs;
        for (int i = 0; i < points; ++i) {
            objects += R"({"id": )" + std::to_string(20 + i * 2) + R"(, "name": "P)" + std::to_string(i) +
                       R"(", "transform": {"position": [8, 8, 0]}, "components": [{"id": )" + std::to_string(21 + i * 2) +
                       R"(, "type": "Animation", "clip": "Clips/Pop", "playAutomatically": false}]},)";
            refs += std::string(i ? "," : "") + R"({"target": {"ref": )" + std::to_string(20 + i * 2) + R"(}, "key": "k)" +
                    std::to_string(i) + R"(", "playAnimation": {"ref": )" + std::to_string(21 + i * 2) + "}}";
        }
        SceneObject* o = LoadLevel(objects + R"({"id": 10, "name": "Lens", "components": [
              {"type": "BoxCollider2D", "size": [2, 2]},
              {"id": 11, "type": "GModeMaskShow", "m_MaskCollider": {"ref": 13}, "m_CheckObj": {"ref": 14},
               "IsFindAll": )" + std::string(findAll ? "true" : "false") + R"(, "m_TargetPoints": [)" + refs + R"(]}],
            "children": [{"id": 12, "name": "Area", "components": [{"id": 13, "type": "BoxCollider2D", "size": [1, 1], "isTrigger": true}]},
                         {"id": 14, "name": "Check", "active": false}]})",
                                   "Lens");
        mode_ = o ? o->GetComponent<GModeMaskShow>() : nullptr;
        if (mode_) mode_->Begin([this](std::string key) { keys_.push_back(std::move(key)); });
        return mode_;
    }
    static void PointAt(int i, Vector2 p) { SceneObject::Find("P" + std::to_string(i))->transform()->setPosition({p.x, p.y, 0}); }
    Vector3 Lens() const { return mode_->transform()->position(); }
    static bool CheckShown() { return SceneObject::Find("Check") != nullptr; }
    static float ScaleOf(int i) { return SceneObject::Find("P" + std::to_string(i))->transform()->localScale().x; }

    GModeMaskShow* mode_ = nullptr;
    std::vector<std::string> keys_;
};

TEST_F(MaskShow, APointLeftDuringTheDwellStartsAgainFromNothing) {
    Load(1);
    native_->ClearCalls();
    PointAt(0, {0.2f, 0.2f});
    Frames(54);  // 0.9 s
    EXPECT_FALSE(mode_->IsFinish());
    // A light vibration for every frame the point is inside.
    EXPECT_EQ(Vibrations(), std::vector<std::string>(54, "1"));
    PointAt(0, {3, 3});
    Frames(5);
    PointAt(0, {0.2f, 0.2f});
    Frames(60);  // exactly 1 s: not more than it
    EXPECT_FALSE(mode_->IsFinish());
    Frames(3);  // 1.05 s
    EXPECT_TRUE(mode_->IsFinish());
    EXPECT_TRUE(mode_->b_IsLock);
}

TEST_F(MaskShow, AFoundPointIsPresentedThenEndsTheModeWithItsKey) {
    Load(2);
    PointAt(1, {0.4f, -0.3f});
    Frames(62);
    ASSERT_TRUE(mode_->IsFinish());
    // The lens glides onto the point (a tenth of a unit is close enough), then shows the mark.
    Frames(40);
    EXPECT_LT(Vector2::Distance({Lens().x, Lens().y}, {0.4f, -0.3f}), 0.1f);
    EXPECT_TRUE(CheckShown());
    EXPECT_TRUE(Common::IsPlaySoundEffect("Common:scan2"));
    // Dragging does nothing while it is presented.
    const Vector3 held = Lens();
    Up(Grab(ScreenOf({Lens().x, Lens().y}), {3, 0}));
    EXPECT_EQ(Lens(), held);
    EXPECT_TRUE(keys_.empty());
    Frames(90);
    EXPECT_FALSE(CheckShown());
    EXPECT_EQ(keys_, (std::vector<std::string>{"k1"}));
    Frames(20);
    EXPECT_NEAR(ScaleOf(1), 2.f, 1e-4f) << "the point's animation played";
    EXPECT_EQ(ScaleOf(0), 1.f);
}

TEST_F(MaskShow, TheLensFollowsTheFingerAtItsGrabOffset) {
    Load(1);
    PointAt(0, {4, -2});
    const Vector2 to = Grab(ScreenOf({0.5f, 0.5f}), {4, -2}, 8);
    // The grab happened 20 pixels to the right of the press; the lens moved with the finger since.
    const Vector3 lens = Lens();
    EXPECT_NEAR(lens.x, 4.f, 1e-3f);
    EXPECT_NEAR(lens.y, -2.f, 1e-3f);
    Up(to);
    Frames(70);
    EXPECT_TRUE(mode_->IsFinish());
}

TEST_F(MaskShow, FindAllPresentsEveryPointInTurnAndTheLastGivesTheKey) {
    Load(3, true);
    const Vector2 at[] = {{0.2f, 0}, {3, 3}, {-3, 2}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        PointAt(i, at[i]);
        mode_->transform()->setPosition({at[i].x, at[i].y, 0});
        Frames(62 + 10 + 92);  // dwell, glide, presentation
        EXPECT_FALSE(mode_->b_IsLock);
        if (i < 2) {
            EXPECT_TRUE(keys_.empty());
            EXPECT_FALSE(mode_->IsFinish()) << "the search goes on";
        }
        PointAt(i, {8, 8});
    }
    EXPECT_EQ(keys_, (std::vector<std::string>{"k2"}));
}

TEST_F(MaskShow, TwoPointsFoundInTheSameFramePresentOnlyTheFirst) {
    // Far enough apart that two presentations at once would pull the lens between them for ever.
    Load(2);
    PointAt(0, {-0.45f, 0.45f});
    PointAt(1, {0.45f, -0.45f});
    Frames(62 + 60 + 95);
    EXPECT_EQ(keys_, (std::vector<std::string>{"k0"}));
    EXPECT_LT(Vector2::Distance({Lens().x, Lens().y}, {-0.45f, 0.45f}), 0.1f);
    EXPECT_FALSE(mode_->b_IsLock);
}

}  // namespace
}  // namespace sk::test
