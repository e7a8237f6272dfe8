#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "game/levels/SuperLaserPoint.h"
#include "game/levels/TrignometricRotation.h"
#include "tests/game/levels/GModeDragWorld.h"

namespace sk::test {
namespace {

// 64 px a unit, the origin at the screen's centre (DragWorld's camera).
class LevelProps : public DragWorld {};

TEST_F(LevelProps, TrignometricRotationSwingsAboutItsStartAngleWithTheSceneTime) {
    ASSERT_TRUE(LoadLevel(R"({"id": 10, "name": "Piece", "transform": {"rotation": 10}, "components": [
        {"type": "TrignometricRotation", "AngleLimit": [0, 0, 30], "RotationFrequency": [0, 0, 3.14159265]}]})"));
    Transform* t = SceneObject::Find("Piece")->transform();
    float lo = 999.f, hi = -999.f;
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        const float z = std::remainder(t->localEulerAngles().z, 360.f);
        const float expected = 10.f + std::sin(static_cast<float>(Time::timeSinceLevelLoad()) * 3.14159265f) * 30.f;
        ASSERT_NEAR(z, expected, 1e-2f) << "frame " << i;
        lo = std::min(lo, z);
        hi = std::max(hi, z);
    }
    // A period of 2 s: both ends are reached within 2.5 s.
    EXPECT_NEAR(hi, 40.f, 0.05f);
    EXPECT_NEAR(lo, -20.f, 0.05f);
}

TEST_F(LevelProps, TrignometricRotationWithoutALimitOrAFrequencyLeavesTheAnglesAlone) {
    for (const char* fields : {R"("AngleLimit": [0, 0, 30])", R"("RotationFrequency": [1, 1, 1])"}) {
        ASSERT_TRUE(LoadLevel(std::string(R"({"id": 10, "name": "Piece", "transform": {"rotation": 10}, "components": [
            {"type": "TrignometricRotation", )") + fields + "}]}"));
        Transform* t = SceneObject::Find("Piece")->transform();
        t->setLocalEulerAngles({0, 0, 77});
        Frames(20);
        EXPECT_NEAR(t->localEulerAngles().z, 77.f, 1e-3f) << fields;
    }
}

TEST_F(LevelProps, ForceUpDirectKeepsItsObjectUprightUnderATurningParent) {
    ASSERT_TRUE(LoadLevel(R"({"id": 10, "name": "Piece", "components": [
        {"type": "TrignometricRotation", "AngleLimit": [0, 0, 45], "RotationFrequency": [0, 0, 2]}],
        "children": [{"name": "Bell", "transform": {"position": [0, -2, 0]}, "components": [{"type": "ForceUpDirect"}]}]})"));
    Transform* bell = SceneObject::Find("Bell")->transform();
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        EXPECT_NEAR(bell->up().y, 1.f, 1e-4f) << "frame " << i;
    }
    EXPECT_GT(std::fabs(SceneObject::Find("Piece")->transform()->eulerAngles().z), 1.f) << "the parent did turn";
}

TEST_F(LevelProps, TheLaserEndFollowsTheHeldFingerWithItsLockedAxisAndDepthKept) {
    struct Case {
        const char* locks;
        Vector3 at;  // after holding at world (2, 3)
    };
    for (Case c : {Case{"", {2, 3, 0.5f}}, Case{R"(, "LockX": true)", {-1, 3, 0.5f}}, Case{R"(, "LockY": true)", {2, 1, 0.5f}}}) {
        SCOPED_TRACE(c.locks);
        ASSERT_TRUE(LoadLevel(std::string(R"({"id": 10, "name": "Piece", "transform": {"position": [-1, 1, 0.5]},
            "components": [{"type": "SuperLaserPoint")") + c.locks + "}]}"));
        Transform* t = SceneObject::Find("Piece")->transform();
        Move(ScreenOf({2, 3}));  // not held: it stays
        EXPECT_EQ(t->position(), (Vector3{-1, 1, 0.5f}));
        Down(ScreenOf({2, 3}));
        Frames(1);
        EXPECT_NEAR(t->position().x, c.at.x, 1e-3f);
        EXPECT_NEAR(t->position().y, c.at.y, 1e-3f);
        EXPECT_EQ(t->position().z, c.at.z);
        Up(ScreenOf({2, 3}));
        Frames(1);
    }
}

}  // namespace
}  // namespace sk::test
