#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include <polyclipping/clipper.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/OutlineCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeGeometry2D.h"
#include "engine/render/Camera.h"
#include "game/core/NQUtils.h"
#include "game/core/VectorEx.h"
#include "game/mechanics/DestructibleTerrainManager.h"
#include "game/mechanics/DestructibleTrunk.h"
#include "game/mechanics/DestructibleTrunkFaceRenderer.h"
#include "game/mechanics/RuntimeCircleClipper.h"
#include "game/mechanics/Triangulate.h"
#include "support/GameWorld.h"

namespace sk::test {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kScale = 100000.0;

// Shoelace area of float points, computed here rather than by the clipping library.
double Shoelace(const std::vector<Vector2>& pts) {
    double a = 0.0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const Vector2 p = pts[i], q = pts[(i + 1) % pts.size()];
        a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return a * 0.5;
}

std::vector<Vector2> Points(const std::vector<ClipperLib::IntPoint>& path) {
    std::vector<Vector2> out;
    for (auto& q : path) out.push_back({static_cast<float>(q.X / kScale), static_cast<float>(q.Y / kScale)});
    return out;
}

class Terrain : public GameWorld {
protected:
    DestructibleTrunk* MakeTrunk(Vector2 at, float blockSize, int resX, int resY, const char* name = "Sand") {
        SceneObject* o = SceneObject::Create(name);
        o->SetActive(false);
        o->transform()->setPosition({at.x, at.y, 0.f});
        auto* trunk = o->AddComponent<DestructibleTrunk>();
        trunk->blockSize = blockSize;
        trunk->resolutionX = resX;
        trunk->resolutionY = resY;
        o->SetActive(true);
        return trunk;
    }
    RuntimeCircleClipper* MakeClipper(int segments = 10) {
        auto* clipper = SceneObject::Create("Finger")->AddComponent<RuntimeCircleClipper>();
        clipper->segmentCount = segments;
        return clipper;
    }
    // A circle clip at `at`, as a touch that begins there would make it.
    static void Circle(RuntimeCircleClipper& c, Vector2 at) {
        c.touchPhase = TouchPhase::Began;
        c.currentTouchPoint = at;
        c.Build(at);
        DestructibleTerrainManager::Instance()->Clip(c, c.clipType);
    }
    static void Stroke(RuntimeCircleClipper& c, Vector2 from, Vector2 to) {
        c.touchPhase = TouchPhase::Moved;
        c.previousTouchPoint = from;
        c.currentTouchPoint = to;
        c.Build(from, to);
        DestructibleTerrainManager::Instance()->Clip(c, c.clipType);
    }
    // Every cell's polygons lie inside its own square.
    static void ExpectCellsContained(const DestructibleTrunk& t) {
        for (int col = 0; col < t.resolutionX; ++col)
            for (int row = 0; row < t.resolutionY; ++row) {
                ClipperLib::Clipper c;
                c.AddPaths(t.blocks[static_cast<std::size_t>(col + t.resolutionX * row)].polygons, ClipperLib::ptSubject, true);
                c.AddPath(t.CellSquare(col, row), ClipperLib::ptClip, true);
                ClipperLib::Paths outside;
                c.Execute(ClipperLib::ctDifference, outside, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
                double area = 0.0;
                for (auto& p : outside) area += std::fabs(ClipperLib::Area(p));
                EXPECT_LT(area / (kScale * kScale), 1e-8) << "cell " << col << "," << row;
            }
    }
};

TEST_F(Terrain, AFreshTrunkHasOneSquarePerCellAndItsWalls) {
    DestructibleTrunk* t = MakeTrunk({-1.f, -2.f}, 0.5f, 4, 3);
    EXPECT_EQ(t->blockSizeScaled, 50000);
    EXPECT_FLOAT_EQ(t->width, 2.f);
    EXPECT_FLOAT_EQ(t->height, 1.5f);
    ASSERT_EQ(t->blocks.size(), 12u);
    for (auto& b : t->blocks) {
        ASSERT_EQ(b.polygons.size(), 1u);
        EXPECT_EQ(b.polygons[0].size(), 4u);
        EXPECT_EQ(b.subVertices.size(), 8u);
        EXPECT_EQ(b.subTriangles.size(), 24u);
    }
    EXPECT_EQ(t->edgeMesh->vertices.size(), 8u * 12u);
    EXPECT_EQ(t->edgeMesh->triangles.size(), 24u * 12u);
    EXPECT_NEAR(t->SandArea(), 3.0, 1e-9);
    // Cell (1, 2) is index 1 + 4 * 2, its corners in the fixed order.
    const auto& sq = t->blocks[9].polygons[0];
    EXPECT_EQ(sq[0], ClipperLib::IntPoint(50000, 150000));
    EXPECT_EQ(sq[1], ClipperLib::IntPoint(50000, 100000));
    EXPECT_EQ(sq[2], ClipperLib::IntPoint(100000, 100000));
    EXPECT_EQ(sq[3], ClipperLib::IntPoint(100000, 150000));
    // Each point gives a wall: (v, next, v', next, next', v'), the last wrapping to the first.
    const auto& tri = t->blocks[0].subTriangles;
    EXPECT_EQ(std::vector<std::uint32_t>(tri.end() - 6, tri.end()), (std::vector<std::uint32_t>{6, 0, 7, 0, 1, 7}));
    EXPECT_FLOAT_EQ(t->blocks[0].subVertices[1].z, 1.f);
}

TEST_F(Terrain, ACircleStampRemovesItsAreaAndLeavesAHoleWithWalls) {
    DestructibleTrunk* t = MakeTrunk({0.f, 0.f}, 2.f, 3, 3);
    RuntimeCircleClipper* finger = MakeClipper(64);
    const double before = t->SandArea();
    Circle(*finger, {3.f, 3.f});  // the middle of the middle cell
    const double r = 0.6;
    const double polygon = 0.5 * 64 * r * r * std::sin(2.0 * kPi / 64);  // the regular 64-gon's own area
    EXPECT_NEAR(before - t->SandArea(), polygon, 1e-4);
    EXPECT_NEAR(before - t->SandArea(), kPi * r * r, 0.005 * kPi * r * r);
    const DestructibleBlock& middle = t->blocks[4];
    ASSERT_EQ(middle.polygons.size(), 2u);  // the square and the hole
    std::size_t points = middle.polygons[0].size() + middle.polygons[1].size();
    EXPECT_EQ(points, 4u + 64u);
    EXPECT_EQ(middle.subVertices.size(), 2 * points);
    // The other cells are untouched.
    for (int i : {0, 1, 2, 3, 5, 6, 7, 8}) EXPECT_EQ(t->blocks[static_cast<std::size_t>(i)].polygons.size(), 1u) << i;
}

TEST_F(Terrain, ACapsuleStrokeAcrossCellBordersRemovesExactlyTheCapsule) {
    DestructibleTrunk* t = MakeTrunk({-2.f, -1.f}, 0.5f, 8, 4);
    RuntimeCircleClipper* finger = MakeClipper(64);
    struct Case {
        Vector2 from, to;
    };
    // Diagonal, horizontal (d.y = 0) and vertical (d.x = 0) strokes, each over several cells.
    const Case cases[] = {{{-1.2f, -0.3f}, {0.9f, 0.4f}}, {{-1.0f, 0.2f}, {1.3f, 0.2f}}, {{0.1f, -0.2f}, {0.1f, 0.1f}}};
    for (const Case& c : cases) {
        DestructibleTrunk* fresh = MakeTrunk({-2.f, -1.f}, 0.5f, 8, 4, "Fresh");
        // Only the fresh trunk is measured; the first takes every stroke.
        const double before = fresh->SandArea();
        Stroke(*finger, c.from, c.to);
        // The outline runs clockwise: a negative shoelace area.
        const double capsule = -Shoelace(Points(finger->vertices));
        ASSERT_GT(capsule, 0.0);
        const double len = Vector2::Distance(c.from, c.to);
        EXPECT_NEAR(capsule, kPi * 0.36 + 1.2 * len, 0.01) << "outline of the stroke";
        EXPECT_NEAR(before - fresh->SandArea(), capsule, 1e-4);
        ExpectCellsContained(*fresh);
        Object::DestroyImmediate(fresh->sceneObject());
    }
    ExpectCellsContained(*t);
}

TEST_F(Terrain, FillingStaysInsideEachCellAndAddsOnlyWhereThereWasNoSand) {
    DestructibleTrunk* t = MakeTrunk({0.f, 0.f}, 1.f, 2, 1);
    RuntimeCircleClipper* finger = MakeClipper(64);
    Circle(*finger, {1.f, 0.5f});  // on the border of the two cells
    const double dug = t->SandArea();
    finger->clipType = ClipType::Add;
    Circle(*finger, {1.f, 0.5f});
    EXPECT_NEAR(t->SandArea(), 2.0, 1e-4);
    ExpectCellsContained(*t);
    // A fill that reaches past the trunk adds only the part inside it.
    finger->clipType = ClipType::Sub;
    Circle(*finger, {1.f, 0.5f});
    EXPECT_NEAR(t->SandArea(), dug, 1e-4);
    finger->clipType = ClipType::Add;
    Circle(*finger, {1.f, 0.0f});  // half below the trunk
    ExpectCellsContained(*t);
    EXPECT_LT(t->SandArea(), 2.0 + 1e-4);
}

TEST_F(Terrain, ClipsThatMissTheTrunkChangeNothingAndStampNothing) {
    DestructibleTrunk* t = MakeTrunk({0.f, 0.f}, 1.f, 3, 2);
    RuntimeCircleClipper* finger = MakeClipper();
    const auto* face = t->renderer.get();
    ASSERT_NE(face, nullptr);
    struct Case {
        Vector2 at;
        int stamps;  // the near misses left of and below the trunk still stamp: their last cell comes out as 0
    };
    const Case cases[] = {{{-3.f, 1.f}, 0}, {{6.f, 1.f}, 0}, {{1.f, -3.f}, 0}, {{1.f, 5.f}, 0},
                          {{-1.f, 1.f}, 1}, {{1.f, -1.f}, 1}};
    for (const Case& c : cases) {
        const int before = face->stampCount();
        Circle(*finger, c.at);
        EXPECT_EQ(face->stampCount() - before, c.stamps) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(t->SandArea(), 6.0, 1e-9);
    }
}

TEST_F(Terrain, OneClipReachesEveryTrunkInCreationOrderAndSkipsDestroyedOnes) {
    DestructibleTrunk* a = MakeTrunk({0.f, 0.f}, 1.f, 2, 2, "A");
    DestructibleTrunk* b = MakeTrunk({0.5f, 0.f}, 1.f, 2, 2, "B");
    DestructibleTrunk* c = MakeTrunk({1.0f, 0.f}, 1.f, 2, 2, "C");
    RuntimeCircleClipper* finger = MakeClipper();
    EXPECT_EQ(DestructibleTerrainManager::Instance()->subjectCount(), 3);
    Object::DestroyImmediate(a->sceneObject());
    Circle(*finger, {1.5f, 1.f});
    EXPECT_LT(b->SandArea(), 4.0 - 0.5);
    EXPECT_LT(c->SandArea(), 4.0 - 0.5);
}

TEST_F(Terrain, TheColliderFollowsTheSandWithoutDegenerateEdges) {
    DestructibleTrunk* t = MakeTrunk({-3.f, -2.f}, 0.5f, 12, 8);
    RuntimeCircleClipper* finger = MakeClipper();
    // A long wiggly stroke of small steps, as a finger draws it: Clipper leaves many tiny edges.
    Vector2 prev{-2.5f, 1.5f};
    for (int i = 1; i <= 240; ++i) {
        const float s = static_cast<float>(i) * 0.021f;
        Vector2 next{-2.5f + s, 1.5f - 0.6f * s + 0.4f * std::sin(s * 5.f)};
        Stroke(*finger, prev, next);
        prev = next;
        if (i % 20 == 0) Frames(1);
    }
    Frames(1);
    ASSERT_EQ(t->edgeColliders.size(), t->blocks.size());
    // Expected edges: every outline point apart from the one kept before it by the weld distance,
    // counted here from the cells' polygons.
    int raw = 0, kept = 0, shapes = 0;
    const float w = ShapeGeometry2D::kWeldDistance;
    for (std::size_t b = 0; b < t->blocks.size(); ++b) {
        for (const auto& polygon : t->blocks[b].polygons) {
            std::vector<Vector2> loop;
            for (Vector2 p : Points(polygon)) {
                ++raw;
                if (loop.empty() || Vector2::Distance(p, loop.back()) >= w) loop.push_back(p);
            }
            while (loop.size() > 1 && Vector2::Distance(loop.back(), loop.front()) < w) loop.pop_back();
            kept += loop.size() < 2 ? 0 : (loop.size() == 2 ? 1 : static_cast<int>(loop.size()));
        }
        ASSERT_TRUE(t->edgeColliders[b]);
        shapes += t->edgeColliders[b]->shapeCount();
    }
    EXPECT_GT(raw, kept) << "the stroke should have left edges shorter than Box2D's slop";
    EXPECT_EQ(shapes, kept);
}

TEST_F(Terrain, ABodyRestingOnTheSandFallsThroughADugHole) {
    DestructibleTrunk* t = MakeTrunk({-2.f, -2.f}, 0.5f, 8, 4);
    RuntimeCircleClipper* finger = MakeClipper();
    SceneObject* ball = SceneObject::Create("Ball");
    ball->transform()->setPosition({0.f, 0.6f, 0.f});
    auto* body = ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<CircleCollider2D>()->setRadius(0.25f);
    Frames(120);
    // Resting on the top of the sand (y 0).
    EXPECT_NEAR(ball->transform()->position().y, 0.25f, 0.03f);
    EXPECT_NEAR(body->velocity().y, 0.f, 0.05f);
    // Dig a shaft under it, down to the bottom of the slab.
    Stroke(*finger, {0.f, 0.f}, {0.f, -1.9f});
    ASSERT_NE(t, nullptr);
    Frames(60);
    EXPECT_LT(ball->transform()->position().y, -1.5f);
}

TEST_F(Terrain, TheFingerDigsACircleOnTouchAndACapsuleEachTimeItHasMovedFarEnough) {
    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->setPosition({0.f, 0.f, -10.f});
    Camera* camera = cam->AddComponent<Camera>();
    DestructibleTrunk* t = MakeTrunk({-3.f, -3.f}, 0.5f, 12, 12);
    RuntimeCircleClipper* finger = MakeClipper();
    auto screen = [camera](Vector2 w) {
        Vector3 s = camera->WorldToScreenPoint({w.x, w.y, 0.f});
        return Vector2{s.x, s.y};
    };
    auto vibrations = [this] {
        int n = 0;
        for (int a : native_->ActionsOf("android_callaction_void")) n += a == NQUtils::_ACTION_VOID_UI_IMPACT_FEEDBACK;
        return n;
    };
    // A tap: one circle, no vibration.
    Input::QueuePointer(0, Input::PointerAction::Down, screen({0.f, 0.f}));
    Frames(1);
    const double tapped = 36.0 - t->SandArea();  // the trunk is 6 x 6
    EXPECT_NEAR(tapped, 0.5 * 10 * 0.36 * std::sin(2.0 * kPi / 10), 1e-4);
    EXPECT_EQ(finger->GetVertices().size(), 10u);
    Input::QueuePointer(0, Input::PointerAction::Up, screen({0.f, 0.f}));
    Frames(1);
    EXPECT_EQ(vibrations(), 0);
    // A finger moving 0.06 a frame: a capsule every second frame (once the travel passes 0.1), each
    // with one vibration.
    Input::QueuePointer(0, Input::PointerAction::Down, screen({-2.f, 2.f}));
    Frames(1);
    for (int i = 1; i <= 20; ++i) {
        Input::QueuePointer(0, Input::PointerAction::Move, screen({-2.f + 0.06f * static_cast<float>(i), 2.f}));
        Frames(1);
    }
    EXPECT_EQ(vibrations(), 10);
    EXPECT_EQ(finger->GetVertices().size(), 12u);
    EXPECT_NEAR(finger->previousTouchPoint.x, -0.8f, 1e-3f);
}

// A shape whose outline lies outside the clipping library's range, while its bounds say it covers
// the trunk (a damaged or hostile clip): refused with an error, the sand left as it was.
class OutOfRangeClip : public IClip {
public:
    OutOfRangeClip() {
        const ClipperLib::cInt far = std::numeric_limits<ClipperLib::cInt>::max() - 1;
        vertices_ = {{far, far}, {far, -far}, {-far, -far}};
    }
    ClipBounds GetBounds() const override { return {{0.f, 0.f}, {1.f, 1.f}}; }
    const std::vector<ClipperLib::IntPoint>& GetVertices() const override { return vertices_; }
    const Mesh& GetMesh() const override { return mesh_; }
    bool CheckBlockOverlapping(Vector2, float) const override { return true; }

private:
    std::vector<ClipperLib::IntPoint> vertices_;
    Mesh mesh_;
};

TEST_F(Terrain, AnOutlineBeyondTheClippingRangeIsRefusedAndTheSandKept) {
    DestructibleTrunk* t = MakeTrunk({0.f, 0.f}, 1.f, 2, 2);
    OutOfRangeClip clip;
    DestructibleTerrainManager::Instance()->Clip(clip, ClipType::Sub);
    DestructibleTerrainManager::Instance()->Clip(clip, ClipType::Add);
    EXPECT_NEAR(t->SandArea(), 4.0, 1e-9);
    EXPECT_GT(log_.Count(LogKind::Error), 0);
    log_.Clear();
}

TEST(Triangulation, ConvexClockwiseOutlinesFanFromTheFirstPointAndAnticlockwiseOnesFindNoEar) {
    std::vector<Vector3> square{{0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}};  // clockwise
    EXPECT_EQ(Triangulate::Execute(square), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    std::vector<Vector3> ccw(square.rbegin(), square.rend());
    EXPECT_TRUE(Triangulate::Execute(ccw).empty());
    std::vector<Vector3> three{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    EXPECT_EQ(Triangulate::Execute(three), (std::vector<int>{0, 1, 2}));
    // A point on an edge is not inside.
    EXPECT_FALSE(Triangulate::TriangleContainsPoint({0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {1, 0, 0}));
    EXPECT_TRUE(Triangulate::TriangleContainsPoint({0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0.5f, 0.5f, 0}));
}

}  // namespace
}  // namespace sk::test
