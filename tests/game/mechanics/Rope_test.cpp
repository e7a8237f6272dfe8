#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/mechanics/Rope.h"
#include "game/mechanics/RopeColliders.h"
#include "support/GameWorld.h"

namespace sk::test {
namespace {

// A main camera 10 units in front of the origin showing 12.8 units of height on the 720x1280
// screen: 100 pixels a unit, the origin at the screen's centre.
class RopeWorld : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->setPosition({0, 0, -10});
        auto* camera = cam->AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 6.4f;
    }
    void TearDown() override {
        Input::Reset();
        GameWorld::TearDown();
    }
    static Vector2 ScreenOf(Vector2 world) { return {360.f + world.x * 100.f, 640.f + world.y * 100.f}; }
    void PointAt(Vector2 world) {
        Input::QueueMouseMove(ScreenOf(world));
        Frames(1);
    }
    static Rope* AddRope(int points = 35) {
        SceneObject* o = SceneObject::Create("Rope");
        o->AddComponent<LineRenderer>();
        auto* rope = o->AddComponent<Rope>();
        rope->segmentLength = points;
        return rope;
    }
    // How far the links are from their rest length at worst.
    static float WorstLink(const Rope& rope) {
        float worst = 0;
        for (std::size_t i = 0; i + 1 < rope.ropeSegments.size(); ++i)
            worst = std::max(worst, std::fabs(Vector2::Distance(rope.ropeSegments[i].posNow, rope.ropeSegments[i + 1].posNow) -
                                              rope.ropeSegLen));
        return worst;
    }
};

TEST_F(RopeWorld, HangsFromThePointerAndIsDrawnThroughItsLine) {
    PointAt({1, 2});
    Rope* rope = AddRope();
    Frames(1);
    ASSERT_EQ(rope->ropeSegments.size(), 35u);
    LineRenderer* line = rope->lineRenderer.get();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->positionCount(), 35);
    EXPECT_FLOAT_EQ(line->startWidth, 0.1f);
    EXPECT_NEAR(line->GetPosition(0).x, 1.f, 1e-4f);
    EXPECT_NEAR(line->GetPosition(0).y, 2.f, 1e-4f);
    // Hanging straight down a rest length apart (gravity has only just begun to stretch it).
    for (int i = 1; i < 35; ++i) {
        EXPECT_NEAR(line->GetPosition(i).x, 1.f, 1e-4f) << i;
        EXPECT_NEAR(line->GetPosition(i - 1).y - line->GetPosition(i).y, 0.25f, 0.01f) << i;
    }
}

TEST_F(RopeWorld, APointerThatJumpsFarDragsTheRopeAlongCloseToItsRestLengths) {
    PointAt({0, 3});
    Rope* rope = AddRope();
    Frames(30);
    PointAt({3, 3});
    ASSERT_FALSE(rope->ropeSegments.empty());
    EXPECT_NEAR(rope->ropeSegments[0].posNow.x, 3.f, 1e-4f);
    // The first link moves only its far end, so the point next to the finger is pulled all the way
    // across; the 3-unit jump is spread down the rope within one step.
    EXPECT_GT(rope->ropeSegments[1].posNow.x, 2.5f);
    EXPECT_LT(WorstLink(*rope), 0.15f);
    // Held still, the links settle to their length and the rope hangs below the finger.
    Frames(120);
    EXPECT_LT(WorstLink(*rope), 0.05f);
    EXPECT_LT(rope->ropeSegments.back().posNow.y, 3.f - 0.25f * 25);
}

TEST_F(RopeWorld, TheOutlineIsAClosedBandAroundTheLineThatBodiesLandOn) {
    SceneObject* o = SceneObject::Create("Beam");
    auto* line = o->AddComponent<LineRenderer>();
    line->SetPositions({{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}});
    auto* outline = o->AddComponent<RopeColliders>();
    EXPECT_EQ(outline->points2.size(), 35u);
    // A line of one point has no band: the collider keeps its own points.
    line->SetPositionCount(1);
    Frames(1);
    ASSERT_TRUE(outline->edgeCollider);
    EXPECT_EQ(outline->edgeCollider->pointCount(), 2);
    line->SetPositions({{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}});
    Frames(1);
    ASSERT_TRUE(outline->edgeCollider);
    const std::vector<Vector2> band = {{-2, 0.2f}, {0, 0.2f}, {2, 0.2f}, {2, -0.2f}, {0, -0.2f}, {-2, -0.2f}, {-2, 0.2f}};
    ASSERT_EQ(outline->points2.size(), band.size());
    for (std::size_t i = 0; i < band.size(); ++i) {
        EXPECT_NEAR(outline->points2[i].x, band[i].x, 1e-5f) << i;
        EXPECT_NEAR(outline->points2[i].y, band[i].y, 1e-5f) << i;
    }
    EXPECT_EQ(outline->edgeCollider->points(), outline->points2);

    // The band follows the line, in the object's own space.
    o->transform()->setPosition({0, -1, 0});
    line->SetPositions({{-2, -1, 0}, {2, -1, 0}});
    SceneObject* ball = SceneObject::Create("Ball");
    ball->transform()->setPosition({0.5f, 1, 0});
    ball->AddComponent<CircleCollider2D>()->setRadius(0.25f);
    ball->AddComponent<Rigidbody2D>();
    Frames(120);
    EXPECT_EQ(outline->points2.size(), 5u);
    EXPECT_NEAR(outline->points2[0].y, 0.2f, 1e-5f);
    // The ball rests on the band's upper side (0.2 above the line).
    EXPECT_NEAR(ball->transform()->position().y, -1.f + 0.2f + 0.25f, 0.03f);
}

}  // namespace
}  // namespace sk::test
