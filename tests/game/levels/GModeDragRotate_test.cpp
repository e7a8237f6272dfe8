#include <gtest/gtest.h>

#include <cmath>

#include "game/levels/GModeDragRotate.h"
#include "tests/game/levels/GModeDragWorld.h"

namespace sk::test {
namespace {

class DragRotate : public DragWorld {
protected:
    // A wheel at the origin, 8 units across, turned `startDegrees` about the view axis.
    GModeDragRotate* Load(float startDegrees = 0.f, const std::string& fields = "") {
        SceneObject* wheel = LoadLevel(R"({"id": 10, "name": "Piece", "transform": {"rotation": [0, 0, )" +
                                       std::to_string(startDegrees) + R"(]}, "components": [
            {"id": 11, "type": "BoxCollider2D", "size": [8, 8]},
            {"id": 12, "type": "GModeDragRotate")" + fields + "}]}");
        return wheel ? wheel->GetComponent<GModeDragRotate>() : nullptr;
    }
    void BeginRecording(GModeDragRotate* m) {
        m->Begin([this](std::string key) { keys_.push_back(std::move(key)); });
    }
    // The screen point 200 px from the wheel's centre at `degrees`.
    static Vector2 At(float degrees) {
        float r = degrees * kDeg2Rad;
        return {360.f + 200.f * std::cos(r), 640.f + 200.f * std::sin(r)};
    }
    // Presses at 0 degrees, grabs at 5 (past the drag threshold), then visits each pointer angle.
    void Turn(const std::vector<float>& pointerDegrees) {
        Down(At(0));
        Move(At(5));
        for (float a : pointerDegrees) Move(At(a));
    }
    static float AngleTo(GModeDragRotate* m, float degrees) {
        return Quaternion::Angle(m->transform()->rotation(), Quaternion::AngleAxis(degrees, {0, 0, 1}));
    }
    static float Z(GModeDragRotate* m) {
        Vector3 right = m->transform()->right();
        return std::atan2(right.y, right.x) * kRad2Deg;
    }
    std::vector<std::string> keys_;
};

TEST_F(DragRotate, ReleasedThreeDegreesOffItStaysAndOneAndAHalfOffItTurnsIn) {
    struct Case {
        float offset;  // degrees from the target at release
        bool ends;
    };
    for (const Case& c : {Case{3.f, false}, Case{1.5f, true}, Case{-1.5f, true}, Case{-3.f, false}}) {
        SCOPED_TRACE(c.offset);
        keys_.clear();
        GModeDragRotate* m = Load();
        ASSERT_TRUE(m);
        EXPECT_FALSE(m->enabled());
        BeginRecording(m);
        native_->ClearCalls();
        // The piece follows the pointer's angle less the 5 degrees at which it was grabbed.
        Turn({-15, -35, -55, -75, 5.f - 90.f + c.offset});
        EXPECT_TRUE(Common::IsPlaySoundEffect("Common:button2"));
        EXPECT_NEAR(AngleTo(m, -90.f), std::abs(c.offset) * (c.ends ? 5.f / 6.f : 1.f), 1e-3f);
        EXPECT_EQ(m->b_IsDrag, !c.ends);  // taken from the finger when close
        Up(At(5.f - 90.f + c.offset));
        Frames(60);
        std::vector<std::string> v = Vibrations();
        ASSERT_FALSE(v.empty());
        EXPECT_EQ(std::count(v.begin(), v.end(), "1"), 6);  // one per drag event
        if (c.ends) {
            EXPECT_EQ(keys_, (std::vector<std::string>{""}));
            EXPECT_EQ(std::count(v.begin(), v.end(), "2"), 1);
            EXPECT_EQ(v.back(), "2");
            EXPECT_LT(AngleTo(m, -90.f), 0.1f);
            EXPECT_FALSE(m->enabled());
        } else {
            EXPECT_TRUE(keys_.empty());
            EXPECT_EQ(std::count(v.begin(), v.end(), "2"), 0);
            EXPECT_NEAR(AngleTo(m, -90.f), std::abs(c.offset), 1e-3f);
            EXPECT_TRUE(m->enabled());
        }
    }
}

TEST_F(DragRotate, TheGrabKeepsThePiecesAttitude) {
    GModeDragRotate* m = Load(30.f);
    BeginRecording(m);
    Turn({25, 45});
    EXPECT_NEAR(Z(m), 70.f, 1e-3f);
    EXPECT_NEAR(m->startAngle, 5.f - 30.f, 1e-3f);
    Up(At(45));
    Frames(10);
    EXPECT_NEAR(Z(m), 70.f, 1e-3f);  // let go away from the target: it stays
}

TEST_F(DragRotate, PassingNearTheTargetCapturesAndTheRestOfTheDragIsIgnored) {
    GModeDragRotate* m = Load(0.f, R"(, "m_TargetAngle": 60, "m_AngleClose": 4, "m_LerpSpeed": 30)");
    EXPECT_EQ(m->m_TargetAngle, 60.f);
    BeginRecording(m);
    Turn({35, 62});  // the piece at 57: 3 off, inside the 4 of capture
    EXPECT_FALSE(m->b_IsDrag);
    EXPECT_TRUE(m->b_IsLerpTo);
    Move(At(150));
    Move(At(200));
    EXPECT_LT(AngleTo(m, 60.f), 3.f);
    Frames(30);
    EXPECT_EQ(keys_, (std::vector<std::string>{""}));
    Up(At(200));
    EXPECT_EQ(keys_.size(), 1u);
}

TEST_F(DragRotate, NotBegunItIgnoresDrags) {
    GModeDragRotate* m = Load();
    Turn({-45, -85});
    Up(At(-85));
    EXPECT_NEAR(AngleTo(m, 0.f), 0.f, 1e-4f);
    EXPECT_TRUE(Vibrations().empty());
    EXPECT_FALSE(Common::IsPlaySoundEffect("Common:button2"));
}

}  // namespace
}  // namespace sk::test
