/*
 * Tests the pure geometry that turns outlines into pieces Box2D accepts, with no physics world
 * involved. A table of outlines goes through Decompose; the pieces are checked one by one for
 * shape and together for area, along with the counts of what was dropped. Two further tests cover
 * MakeConvex, which builds a single piece, and CleanPolyline, which prepares open lines.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/ShapeGeometry2D.h"

namespace sk {
namespace {

using Polygon = ShapeGeometry2D::Polygon;

// SignedArea2 gives twice the area, positive for counter-clockwise order.
double Area(const Polygon& p) { return ShapeGeometry2D::SignedArea2(p) * 0.5; }

// Takes the cross product of each pair of neighbouring edges, wrapping at the end. A left turn is
// positive: (0, 0), (1, 0), (1, 1) gives 1 * 1 - 0 * 0 = 1. Zero fails as well, so three points in
// a line are refused.
bool Convex(const Polygon& p) {
    for (std::size_t i = 0; i < p.size(); ++i) {
        Vector2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        if ((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) <= 0.f) return false;
    }
    return true;
}

// Every piece ready for Box2D: convex, counter-clockwise, 3..8 vertices, all apart.
void ExpectBox2DReady(const std::vector<Polygon>& pieces) {
    for (const auto& p : pieces) {
        EXPECT_GE(p.size(), 3u);
        EXPECT_LE(p.size(), 8u);
        EXPECT_TRUE(Convex(p));
        // The area is signed, so this also fails for a clockwise piece.
        EXPECT_GE(Area(p), ShapeGeometry2D::kMinArea);
        // Compares all pairs, not just neighbours, since two corners further apart in the order
        // could also lie too close.
        for (std::size_t i = 0; i < p.size(); ++i)
            for (std::size_t j = i + 1; j < p.size(); ++j)
                EXPECT_GE((p[i] - p[j]).magnitude(), ShapeGeometry2D::kWeldDistance);
    }
}

// Compared with the outline's area, a gap between pieces makes this sum too small and an overlap
// makes it too large.
double TotalArea(const std::vector<Polygon>& pieces) {
    double a = 0;
    for (const auto& p : pieces) a += Area(p);
    return a;
}

// The number of pieces is a range because an outline can be cut in more than one valid way.
struct DecomposeCase {
    const char* name;
    Polygon path;
    double area;  // of the outline (what the pieces must cover)
    int minPieces, maxPieces;
    int droppedPoints, droppedParts;
};

Polygon Circle(int n, float r) {
    Polygon p;
    for (int i = 0; i < n; ++i) {
        float a = 2.f * kPi * static_cast<float>(i) / static_cast<float>(n);
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

// Even vertices lie on the outer radius and odd ones on the inner, so 5 points give 10 vertices,
// 36 degrees apart.
Polygon Star(int points, float outer, float inner) {
    Polygon p;
    for (int i = 0; i < points * 2; ++i) {
        float a = kPi * static_cast<float>(i) / static_cast<float>(points);
        float r = i % 2 ? inner : outer;
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

// Sums n triangles from the centre, each 0.5 * r * r * sin(2 pi / n).
double RegularArea(int n, double r) { return 0.5 * n * r * r * std::sin(2.0 * M_PI / n); }

class Decompose : public ::testing::TestWithParam<DecomposeCase> {};

TEST_P(Decompose, CoversTheOutlineWithBox2DReadyPieces) {
    const auto& c = GetParam();
    auto d = ShapeGeometry2D::Decompose(c.path);
    ExpectBox2DReady(d.pieces);
    EXPECT_GE(static_cast<int>(d.pieces.size()), c.minPieces);
    EXPECT_LE(static_cast<int>(d.pieces.size()), c.maxPieces);
    // The tolerance is 0.001 for areas up to 1 and grows with larger ones.
    EXPECT_NEAR(TotalArea(d.pieces), c.area, 1e-3 * std::max(1.0, c.area));
    EXPECT_EQ(d.droppedPoints, c.droppedPoints);
    EXPECT_EQ(d.droppedParts, c.droppedParts);
}

// LShape is a 2 x 2 square less a 1 x 1 corner, so 3. Bowtie crosses itself at (1, 1) and leaves
// two triangles of area 1; its signed area would cancel to 0, so it has to be split at the
// crossing. The NaN row counts one dropped point, while an outline with no usable area counts one
// dropped part and gives no pieces.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Decompose,
    ::testing::Values(
        DecomposeCase{"Square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1.0, 1, 1, 0, 0},
        DecomposeCase{"SquareClockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1.0, 1, 1, 0, 0},
        DecomposeCase{"LShape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3.0, 2, 3, 0, 0},
        DecomposeCase{"Star", Star(5, 1.f, 0.4f), 10 * 0.5 * 0.4 * std::sin(M_PI / 5), 2, 10, 0, 0},
        DecomposeCase{"ManyVerticesConvex", Circle(40, 2.f), RegularArea(40, 2.0), 6, 12, 0, 0},
        DecomposeCase{"Bowtie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 2.0, 2, 2, 0, 0},
        DecomposeCase{"CollinearPointsOnAnEdge", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {0, 1}}, 1.0, 1, 1, 0, 0},
        DecomposeCase{"Spike", {{0, 0}, {1, 0}, {1, 1}, {0.5f, 1}, {0.5f, 1.0001f}, {0.5f, 1}, {0, 1}}, 1.0, 1, 2, 0, 0},
        DecomposeCase{"NaNPointLeftOut", {{0, 0}, {1, 0}, {NAN, NAN}, {1, 1}, {0, 1}}, 1.0, 1, 1, 1, 0},
        DecomposeCase{"AllOnALine", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 0.0, 0, 0, 0, 1},
        DecomposeCase{"TooFewPoints", {{0, 0}, {1, 1}}, 0.0, 0, 0, 0, 1},
        DecomposeCase{"Microscopic", {{0, 0}, {1e-4f, 0}, {0, 1e-4f}}, 0.0, 0, 0, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MakeConvex, HullWeldAndArea) {
    Polygon out;
    Vector2 square[5] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5f, 0.5f}};
    ASSERT_TRUE(ShapeGeometry2D::MakeConvex(square, 5, out));
    EXPECT_EQ(out.size(), 4u);  // the inner point is not on the hull
    // The second and third points are 0.001 apart and merge, which leaves a triangle.
    Vector2 welded[4] = {{0, 0}, {1, 0}, {1.001f, 0.f}, {0, 1}};
    ASSERT_TRUE(ShapeGeometry2D::MakeConvex(welded, 4, out));
    EXPECT_EQ(out.size(), 3u);
    // The area is only 0.5 * 1 * 1e-7. The refusal must also clear the output, which still holds
    // the triangle from the call before.
    Vector2 sliver[3] = {{0, 0}, {1, 0}, {0.5f, 1e-7f}};
    EXPECT_FALSE(ShapeGeometry2D::MakeConvex(sliver, 3, out));
    EXPECT_TRUE(out.empty());
    Vector2 many[9];
    // The angles run from 0 to 5.6 radians, less than a full turn, so the nine points are distinct
    // and all on the hull.
    for (int i = 0; i < 9; ++i) many[i] = {std::cos(i * 0.7f), std::sin(i * 0.7f)};
    EXPECT_FALSE(ShapeGeometry2D::MakeConvex(many, 9, out));  // nine hull vertices: one piece cannot hold them
}

TEST(CleanPolyline, DropsRepeatsAndNonNumbers) {
    int dropped = 0;
    // Dropped are (0.001, 0), too near the first point, the NaN point, and the second (1, 0),
    // which repeats the last point kept once the NaN is gone.
    auto line = ShapeGeometry2D::CleanPolyline({{0, 0}, {0.001f, 0}, {1, 0}, {NAN, 1}, {1, 0}, {2, 0}}, dropped);
    EXPECT_EQ(line, (std::vector<Vector2>{{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(dropped, 3);
}

}  // namespace
}  // namespace sk
