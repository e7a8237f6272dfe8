/*
 * Runs small level components in scenes written as JSON: a sine swing, a child that stays upright,
 * a laser end dragged by the pointer and a beam made of evenly spaced points. Each test steps
 * frames and compares transforms or line positions with values worked out from the scene time or
 * the distances. Tests with several cases load a new scene for each one, so objects are looked up
 * again after every load and no pointer is kept across cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "game/levels/SuperLaserLine.h"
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
    // At 60 frames a second, 150 frames are 2.5 s, a full period and a quarter.
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        // Folds the angle into -180 to 180, because an angle of -20 may be read back as 340.
        const float z = std::remainder(t->localEulerAngles().z, 360.f);
        // The swing is added to the authored angle of 10. After 0.5 s the sine is 1, giving 10 +
        // 30 = 40, and after 1.5 s it is -1, giving -20.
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
    // Each case sets one field and leaves the other out, so there is no swing to apply.
    for (const char* fields : {R"("AngleLimit": [0, 0, 30])", R"("RotationFrequency": [1, 1, 1])"}) {
        ASSERT_TRUE(LoadLevel(std::string(R"({"id": 10, "name": "Piece", "transform": {"rotation": 10}, "components": [
            {"type": "TrignometricRotation", )") + fields + "}]}"));
        Transform* t = SceneObject::Find("Piece")->transform();
        // The angle is changed away from the authored 10 after loading. A component that wrote its
        // start angle plus a zero swing would pull it back to 10.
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
    // Guards against a hollow pass: had the parent stood still, the child would be upright without
    // any help. After 40 frames the sine's argument is about 1.33, so the parent is close to its
    // limit of 45.
    EXPECT_GT(std::fabs(SceneObject::Find("Piece")->transform()->eulerAngles().z), 1.f) << "the parent did turn";
}

TEST_F(LevelProps, TheLaserEndFollowsTheHeldFingerWithItsLockedAxisAndDepthKept) {
    struct Case {
        const char* locks;
        Vector3 at;  // after holding at world (2, 3)
    };
    // The lock fields are pasted in right after the type, so each string starts with a comma. The
    // piece starts at (-1, 1, 0.5): LockX keeps x at -1 and LockY keeps y at 1 while the other
    // axis goes to the pointer.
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
        // Compared exactly, since the depth must stay the object's own, while x and y come through
        // the screen conversion and need a tolerance.
        EXPECT_EQ(t->position().z, c.at.z);
        // The pointer is released so that the next case starts with nothing held.
        Up(ScreenOf({2, 3}));
        Frames(1);
    }
}


TEST_F(LevelProps, TheLaserBeamIsEvenlySpacedPointsFromItsObjectToItsFarEnd) {
    struct Case {
        float endX;      // the far end at (endX, 1); the beam starts at (0, 1)
        float interval;
        std::vector<float> xs;  // of the positions, in order
    };
    // The number of steps is the length divided by the interval, rounded down, and the points are
    // then spread over the full length. 1.05 / 0.1 gives 10 steps of 0.105 and so 11 points; 0.25
    // / 0.1 gives 2 steps of 0.125 and so 3 points. Spacing is therefore never tighter than a
    // positive interval.
    const Case cases[] = {
        {1.05f, 0.1f, {0, 0.105f, 0.21f, 0.315f, 0.42f, 0.525f, 0.63f, 0.735f, 0.84f, 0.945f, 1.05f}},
        {0.25f, 0.1f, {0, 0.125f, 0.25f}},
        {0.05f, 0.1f, {0.05f}},            // shorter than one interval: the far end alone
        {0.5f, 0.f, {0, 0.5f}},            // no spacing: a straight two-point beam, never endless
        {0.5f, -1.f, {0, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.endX) + " / " + std::to_string(c.interval));
        ASSERT_TRUE(LoadLevel(R"({"id": 10, "name": "Piece", "transform": {"position": [0, 1, 0]}, "components": [
            {"id": 11, "type": "LineRenderer"},
            {"type": "SuperLaserLine", "m_Line": {"ref": 11}, "m_EndPoint": {"ref": 12}, "m_InsertInterval": )" +
                              std::to_string(c.interval) + R"(}]},
          {"id": 12, "name": "End", "transform": {"position": [)" + std::to_string(c.endX) + R"(, 1, 3]}})"));
        Frames(1);
        const auto& p = SceneObject::Find("Piece")->GetComponent<LineRenderer>()->positions();
        ASSERT_EQ(p.size(), c.xs.size());
        for (std::size_t i = 0; i < p.size(); ++i) {
            EXPECT_NEAR(p[i].x, c.xs[i], 1e-4f) << i;
            EXPECT_EQ(p[i].y, 1.f) << i;
            // The far end lies at z 3, yet neither the points nor their number depend on it. If
            // depth counted, the beam of 0.25 would be about 3 long and have some 30 steps.
            EXPECT_EQ(p[i].z, 0.f) << "in the plane";
        }
    }
}

TEST_F(LevelProps, TheLaserBeamFollowsItsFarEndEveryFrameAndWaitsForItsParts) {
    ASSERT_TRUE(LoadLevel(R"({"id": 10, "name": "Piece", "components": [{"id": 11, "type": "LineRenderer"},
        {"type": "SuperLaserLine", "m_Line": {"ref": 11}, "m_EndPoint": {"ref": 12}}]},
      {"id": 12, "name": "End", "transform": {"position": [0, 0.35, 0]}})"));
    Frames(1);
    auto* line = SceneObject::Find("Piece")->GetComponent<LineRenderer>();
    // No interval is given, and the counts fit a spacing of 0.1: 0.35 gives 3 steps and 4 points,
    // and 2.05 below gives 20 steps and 21 points. Both lengths end half way between two steps, so
    // float rounding cannot change the count.
    EXPECT_EQ(line->positionCount(), 4);
    SceneObject::Find("End")->transform()->setPosition({0, -2.05f, 0});
    Frames(1);
    EXPECT_EQ(line->positionCount(), 21);
    EXPECT_NEAR(line->GetPosition(20).y, -2.05f, 1e-5f);
    // Its far end gone, the beam is left as it was.
    Object::DestroyImmediate(SceneObject::Find("End"));
    // With its end point destroyed the component must skip its update without an error and leave
    // the 21 points in place.
    Frames(2);
    EXPECT_EQ(line->positionCount(), 21);
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

}  // namespace
}  // namespace sk::test
