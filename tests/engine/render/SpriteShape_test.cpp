/*
 * Edits a spline's control points and checks how the shape built on them is drawn. The controller
 * owns the spline, and the sprite shape renderer on the same object turns its points into a filled
 * area and an edge, following later edits in the next frame.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Spline.h"
#include "engine/render/SpriteShapeController.h"
#include "engine/render/SpriteShapeRenderer.h"
#include "support/RenderWorld.h"

namespace sk::test {
namespace {

constexpr Color32 kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kWhite{255, 255, 255, 255};

using SplineTest = TestWorld;

TEST_F(SplineTest, PointsAreInsertedMovedAndRemovedInPlace) {
    Spline s;
    s.InsertPointAt(0, {1, 0, 0});
    s.InsertPointAt(1, {3, 0, 0});
    // Inserting at an occupied index pushes the later points up: x 3 moves to index 2, which
    // SetPosition then changes.
    s.InsertPointAt(1, {2, 0, 0});
    ASSERT_EQ(s.GetPointCount(), 3);
    EXPECT_EQ(s.GetPosition(1).x, 2.f);
    s.SetPosition(2, {4, 1, 0});
    s.SetHeight(0, 2.f);
    EXPECT_EQ(s.GetPosition(2).y, 1.f);
    EXPECT_EQ(s.GetHeight(0), 2.f);
    // A point that was given no height has 1.
    EXPECT_EQ(s.GetHeight(1), 1.f);
    s.RemovePointAt(0);
    EXPECT_EQ(s.GetPosition(0).x, 2.f);
    const auto version = s.version();
    // Out of range: logged, nothing changes.
    s.InsertPointAt(5, {});
    s.SetPosition(-1, {});
    // Two points are left, so index 2 is one past the end. The unchanged version shows that a
    // refused edit does not count as a change.
    s.RemovePointAt(2);
    EXPECT_EQ(s.GetPointCount(), 2);
    EXPECT_EQ(s.version(), version);
    EXPECT_EQ(log_.Count(LogKind::Error), 3);
    s.Clear();
    EXPECT_EQ(s.GetPointCount(), 0);
}

using SpriteShapeDrawing = RenderWorld;

TEST_F(SpriteShapeDrawing, AClosedShapeIsFilledAndEdgedAnOpenOneOnlyEdged) {
    MakeCamera();
    SceneObject* o = SceneObject::Create("Shape");
    auto* controller = o->AddComponent<SpriteShapeController>();
    auto* renderer = o->AddComponent<SpriteShapeRenderer>();
    renderer->fillColor = {1, 0, 0, 1};
    renderer->edgeColor = {1, 1, 1, 1};
    renderer->edgeWidth = 0.04f;
    // An L-shaped outline (not convex), clockwise, 0.5 units across.
    controller->SetAuthoredPoints({{-0.25f, -0.25f, 0}, {-0.25f, 0.25f, 0}, {0.f, 0.25f, 0},
                                   {0.f, 0.f, 0}, {0.25f, 0.f, 0}, {0.25f, -0.25f, 0}});
    controller->spline().isOpenEnded = false;
    Image f = Frame();
    EXPECT_TRUE(PixelNear(f, Px(-0.12f), Px(0.12f), kRed)) << "inside the upright";
    EXPECT_TRUE(PixelNear(f, Px(0.12f), Px(-0.12f), kRed)) << "inside the foot";
    // The notch is inside the outline's bounding box, so filling the box or a convex hull would
    // paint it red.
    EXPECT_TRUE(PixelNear(f, Px(0.12f), Px(0.12f), kBlack)) << "the notch stays empty";
    EXPECT_TRUE(PixelNear(f, Px(-0.25f), Px(0.f), kWhite)) << "the edge on the outline";
    // A simple polygon of 6 points splits into 6 - 2 = 4 triangles, with three indices each.
    EXPECT_EQ(renderer->fillMesh().triangles.size(), 3u * 4u);

    controller->spline().isOpenEnded = true;
    f = Frame();
    EXPECT_TRUE(PixelNear(f, Px(-0.12f), Px(0.12f), kBlack)) << "an open line has no fill";
    EXPECT_TRUE(PixelNear(f, Px(-0.25f), Px(0.f), kWhite));
    // This probe is midway between the last point and the first, where the closed shape had an
    // edge.
    EXPECT_TRUE(PixelNear(f, Px(0.f), Px(-0.25f), kBlack)) << "no closing segment";

    // Moving a point moves the drawing with it.
    controller->spline().SetPosition(0, {-0.25f, -0.1f, 0});
    f = Frame();
    // The line now starts at y -0.1 instead of -0.25, so y -0.2 is below its end.
    EXPECT_TRUE(PixelNear(f, Px(-0.25f), Px(-0.2f), kBlack));
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

}  // namespace
}  // namespace sk::test
