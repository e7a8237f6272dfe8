/*
 * Pins the plain-number helpers of NQUtils: distances, angles, polygons, clamping, fast sine and
 * square root, and hue conversion. Nearly all tests walk a local table of inputs and expected
 * results, call the helper once per row and print the row's input when a check fails. The tables
 * hold the edge values on purpose, so they also record which side of a boundary belongs to which
 * answer. No state passes between tests, so they run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/core/NQUtils.h"

using sk::Color;
using sk::Vector2;

TEST(NQUtilsGeometry, ClosestPointOnLine) {
    struct Case {
        Vector2 a, b, p, expected;
        float d;
        bool inside;
    };
    // The flag is true for 0 < t <= 1, where t is the foot's position along the segment: a foot on
    // the second end counts as inside, one on the first end does not. For (-1, 6.5) t is (-2 * 3 +
    // 5.5 * 4) / 25 = 0.64, so the foot is (1 + 1.92, 1 + 2.56).
    const Case cases[] = {
        {{0, 0}, {10, 0}, {5, 3}, {5, 0}, 3.f, true},
        {{0, 0}, {10, 0}, {-2, 1}, {0, 0}, std::sqrt(5.f), false},
        {{0, 0}, {10, 0}, {10, 4}, {10, 0}, 4.f, true},
        {{0, 0}, {10, 0}, {0, 4}, {0, 0}, 4.f, false},
        {{0, 0}, {10, 0}, {13, -4}, {10, 0}, 5.f, false},
        {{1, 1}, {4, 5}, {4, -3}, {1, 1}, 5.f, false},      // beside linePt1 of a slanted segment
        {{1, 1}, {4, 5}, {-1, 6.5f}, {2.92f, 3.56f}, 4.9f, true},  // foot of the perpendicular
        {{2, 2}, {2, 2}, {5, 6}, {2, 2}, 5.f, false},         // a segment of no length
    };
    for (const auto& c : cases) {
        Vector2 ret;
        // No expected distance is negative, so a helper that leaves d unset fails the check.
        float d = -1;
        bool inside = NQUtils::ClosestPointOnLine(c.a, c.b, c.p, ret, d);
        EXPECT_EQ(inside, c.inside) << c.p.x << "," << c.p.y;
        EXPECT_NEAR(ret.x, c.expected.x, 1e-4);
        EXPECT_NEAR(ret.y, c.expected.y, 1e-4);
        EXPECT_NEAR(d, c.d, 1e-4);
    }
}

TEST(NQUtilsGeometry, IncludedAngle) {
    struct Case {
        Vector2 from, to;
        float degrees;
    };
    // The angle is signed, positive for a counter-clockwise turn. An exact half turn is reported
    // as -180, not 180, and a vector of no length gives 0.
    const Case cases[] = {
        {{1, 0}, {0, 1}, 90}, {{0, 1}, {1, 0}, -90}, {{1, 0}, {-1, 0}, -180}, {{1, 0}, {3, 0}, 0},
        {{1, 0}, {1, 1}, 45}, {{1, 0}, {1, -1}, -45}, {{0, 0}, {1, 0}, 0},    {{2, 0}, {0, 0}, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(NQUtils::CalcIncludedAngle(c.from, c.to), c.degrees, 1e-3) << c.to.x << "," << c.to.y;
    // The 3D form looks at x and z only.
    EXPECT_NEAR(NQUtils::CalcIncludedAngle(sk::Vector3(1, 5, 0), sk::Vector3(0, -3, 1)), 90, 1e-3);
}

TEST(NQUtilsGeometry, PointInPolygonAndSideOfLine) {
    const std::vector<Vector2> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The same square wound clockwise: the inside test must not depend on the order of the
    // corners.
    const std::vector<Vector2> reversed(square.rbegin(), square.rend());
    // A concave "U": the notch between x 1..2 above y 1 is outside.
    const std::vector<Vector2> u = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    struct Case {
        const std::vector<Vector2>* poly;
        Vector2 p;
        bool inside;
    };
    const Case cases[] = {
        {&square, {0.5f, 0.5f}, true}, {&square, {1.5f, 0.5f}, false}, {&square, {-0.5f, 0.5f}, false},
        {&square, {0.5f, 1.5f}, false}, {&reversed, {0.5f, 0.5f}, true}, {&u, {1.5f, 2}, false},
        {&u, {0.5f, 2}, true}, {&u, {1.5f, 0.5f}, true}, {&u, {2.5f, 2.5f}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(NQUtils::IsPointInPoly(c.p, *c.poly), c.inside) << c.p.x << "," << c.p.y;
    // A polygon with no corners contains nothing, not even the origin.
    EXPECT_FALSE(NQUtils::IsPointInPoly({0, 0}, {}));

    EXPECT_FLOAT_EQ(NQUtils::IsPointOnLine({1, 1}, {0, 0}, {2, 2}), 0.f);
    EXPECT_GT(NQUtils::IsPointOnLine({0, 0}, {1, 0}, {0, 1}), 0.f);  // counter-clockwise seen from p
    EXPECT_LT(NQUtils::IsPointOnLine({0, 0}, {0, 1}, {1, 0}), 0.f);
    // The value matches the cross product of the vectors from p to the line's two points, here 1 *
    // 1 - 0 * 0 = 1, so its size grows with the distances and only its sign tells the side.
    EXPECT_FLOAT_EQ(NQUtils::IsPointOnLine({0, 0}, {1, 0}, {0, 1}), 1.f);
}

TEST(NQUtilsGeometry, LineIntersection) {
    struct Case {
        Vector2 p1, p2, p3, p4, expected;
    };
    // The points define endless lines. In the last row y = 2x meets y = -2(x - 5) at x = 2.5,
    // above both segments' ends at y = 2.
    const Case cases[] = {
        {{0, 0}, {2, 2}, {0, 2}, {2, 0}, {1, 1}},
        {{0, 1}, {4, 1}, {3, -5}, {3, 7}, {3, 1}},    // horizontal and vertical
        {{0, 0}, {1, 2}, {5, 0}, {4, 2}, {2.5f, 5}},  // crossing beyond both segments
    };
    for (const auto& c : cases) {
        Vector2 r = NQUtils::CalcLineIntersection(c.p1, c.p2, c.p3, c.p4);
        EXPECT_NEAR(r.x, c.expected.x, 1e-5);
        EXPECT_NEAR(r.y, c.expected.y, 1e-5);
    }
    // Parallel lines raise no error. At least one coordinate comes back infinite or NaN, so a
    // caller has to test for that before using the point.
    Vector2 parallel = NQUtils::CalcLineIntersection({0, 0}, {1, 1}, {0, 1}, {1, 2});
    EXPECT_FALSE(std::isfinite(parallel.x) && std::isfinite(parallel.y));
}

TEST(NQUtilsGeometry, OptimizePolygon) {
    struct Case {
        const char* name;
        std::vector<Vector2> in;
        float threshold;
        std::vector<Vector2> out;
    };
    // In the first row (1, 0) is 0 away from the line through its neighbours, so a threshold of
    // 0.5 drops it, while a threshold of 0 keeps it: the offset must be strictly smaller. The
    // comparison is exact, so the order and the starting corner of the output count too.
    const Case cases[] = {
        {"middle of the first side", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}, 0.5f, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
        {"middle of a later side", {{0, 0}, {2, 0}, {2, 2}, {1, 2}, {0, 2}}, 0.5f, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
        {"threshold 0 keeps all", {{0, 0}, {1, 0}, {2, 0}, {2, 2}}, 0.f, {{0, 0}, {1, 0}, {2, 0}, {2, 2}}},
        {"two points keep one", {{0, 0}, {5, 5}}, 1.f, {{0, 0}}},
        {"one point", {{3, 4}}, 1.f, {{3, 4}}},
        // The pass ends right after a removal made standing on the first point: the later midpoint stays.
        {"one pass only", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {1, 2}, {0, 2}}, 0.5f, {{0, 0}, {2, 0}, {2, 2}, {1, 2}, {0, 2}}},
        // Removing the first point itself: the output starts where the pass stopped.
        {"first point removed", {{1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}, 0.5f, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
    };
    for (const auto& c : cases) {
        std::vector<Vector2> out;
        NQUtils::OptimizePolygon(c.in, out, c.threshold);
        EXPECT_EQ(out, c.out) << c.name;
    }
    std::vector<Vector2> out;
    EXPECT_THROW(NQUtils::OptimizePolygon({}, out, 1.f), std::invalid_argument);
}

TEST(NQUtilsMath, RubberBandClamp) {
    struct Case {
        float value, min, max, buffer, damping, expected;
    };
    // Past a limit the excess eases out along a sine and never exceeds range x buffer. For 12 the
    // excess is 2 / (10 * 1) = 0.2 of the way, and 5 * sin(0.2 * pi / 2) = 1.545 is added to 10.
    // Damping 2 doubles the distance needed to reach the full 5.
    const Case cases[] = {
        {12, 0, 10, 0.5f, 1, 10 + 5 * std::sin(0.1f * sk::kPi)},
        {5, 0, 10, 0.5f, 1, 5},
        {10.0005f, 0, 10, 0.5f, 1, 10},  // within 0.001: the plain clamp
        {-2, 0, 10, 0.5f, 1, -5 * std::sin(0.1f * sk::kPi)},
        {100, 0, 10, 0.5f, 1, 15},       // overshoot beyond range x damping: the full buffer
        {12, 0, 10, -0.5f, 1, 10 + 5 * std::sin(0.1f * sk::kPi)},  // the buffer's sign does not matter
        {13, 0, 10, 0.5f, 2, 10 + 5 * std::sin(0.075f * sk::kPi)},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(NQUtils::Clamp(c.value, c.min, c.max, c.buffer, c.damping), c.expected, 1e-4) << c.value;
    EXPECT_NEAR(NQUtils::Clamp(12, 0, 10, 0.5f, 1), 11.545f, 1e-3);
}

TEST(NQUtilsMath, TableSineAndCosine) {
    struct Case {
        float angle, sin;
    };
    // Angles are cut towards zero to whole degrees, not rounded: 359.9 reads entry 359 and -30.7
    // gives the sine of -30. The 1e10 row does not fit an int, so the angle has to be reduced
    // before it becomes an index.
    const Case cases[] = {
        {30, 0.5f}, {-30, -0.5f}, {359.9f, -0.01745f}, {1, 0.01745f}, {90, 1}, {270, -1}, {390, 0.5f},
        {-30.7f, -0.5f}, {0, 0}, {720, 0}, {-390.2f, -0.5f}, {1e10f, -0.98481f}  // 1e10 degrees is 280 degrees round,
    };
    for (const auto& c : cases) EXPECT_NEAR(NQUtils::HighPerformanceSin(c.angle), c.sin, 1e-6) << c.angle;
    EXPECT_FLOAT_EQ(NQUtils::HighPerformanceCos(0), 1.f);
    EXPECT_FLOAT_EQ(NQUtils::HighPerformanceCos(90), 0.f);
    EXPECT_FLOAT_EQ(NQUtils::HighPerformanceCos(-120), -0.5f);
    // Every entry is the sine rounded to five places.
    for (int k = 0; k < 360; ++k)
        ASSERT_NEAR(NQUtils::HighPerformanceSin(static_cast<float>(k)),
                    std::round(std::sin(k * 3.14159265358979323846 / 180.0) * 1e5) / 1e5, 1e-7)
            << k;
    EXPECT_TRUE(std::isnan(NQUtils::HighPerformanceSin(std::numeric_limits<float>::quiet_NaN())));
    EXPECT_TRUE(std::isnan(NQUtils::HighPerformanceSin(std::numeric_limits<float>::infinity())));
}

TEST(NQUtilsMath, FastSquareRoot) {
    // The exact root would fail here: the approximation comes out about 0.17 % low, and these
    // values pin that.
    EXPECT_NEAR(NQUtils::Sqrt(4), 1.99662f, 1e-5);
    EXPECT_NEAR(NQUtils::Sqrt(1), 0.99831f, 1e-5);
    EXPECT_EQ(NQUtils::Sqrt(0), 0.f);
    for (float v : {0.01f, 2.f, 10.f, 12345.f, 1e20f}) EXPECT_NEAR(NQUtils::Sqrt(v) / std::sqrt(v), 1.f, 0.002f) << v;
    EXPECT_TRUE(std::isnan(NQUtils::Sqrt(-4)));
}

TEST(NQUtilsMath, HueAndColour) {
    struct Case {
        int hue;
        Color colour;
    };
    // A negative hue is mirrored, not wrapped: -30 gives the colour of 30, not that of 330. For
    // 200, green has fallen 20 of the 60 degrees between cyan and blue, which leaves 2/3.
    const Case cases[] = {
        {0, {1, 0, 0, 1}},   {120, {0, 1, 0, 1}}, {240, {0, 0, 1, 1}}, {360, {1, 0, 0, 1}},
        {30, {1, 0.5f, 0, 1}}, {-30, {1, 0.5f, 0, 1}}, {90, {0.5f, 1, 0, 1}}, {300, {1, 0, 1, 1}},
        {330, {1, 0, 0.5f, 1}}, {200, {0, 2.f / 3.f, 1, 1}},
    };
    for (const auto& c : cases) {
        Color got = NQUtils::Hue2RGB(c.hue, 1.f);
        EXPECT_NEAR(got.r, c.colour.r, 1e-6) << c.hue;
        EXPECT_NEAR(got.g, c.colour.g, 1e-6) << c.hue;
        EXPECT_NEAR(got.b, c.colour.b, 1e-6) << c.hue;
        EXPECT_EQ(got.a, 1.f);
        // Only 0 to 359 survive the round trip, since 360 comes back as 0 and -30 as 30.
        if (c.hue >= 0 && c.hue < 360) {
            EXPECT_NEAR(NQUtils::RGB2Hue(got), static_cast<float>(c.hue), 1e-3) << c.hue;
        }
    }
    EXPECT_EQ(NQUtils::Hue2RGB(45, 0.25f).a, 0.25f);
    // The smallest int has no positive counterpart, so mirroring it is the extreme case.
    EXPECT_NO_THROW(NQUtils::Hue2RGB(std::numeric_limits<int>::min(), 1));
    // Grey has no hue; 0 stands in for it.
    EXPECT_EQ(NQUtils::RGB2Hue({0.4f, 0.4f, 0.4f, 1}), 0.f);
    EXPECT_FLOAT_EQ(NQUtils::RGB2Hue({1, 0, 1, 1}), 300.f);
    EXPECT_FLOAT_EQ(NQUtils::RGB2Hue({0.5f, 0.25f, 0.25f, 0}), 0.f);
}
