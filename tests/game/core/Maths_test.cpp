#include <gtest/gtest.h>

#include "game/core/TBezierUtility.h"
#include "game/core/VectorEx.h"

using sk::Vector2;
using sk::Vector3;

TEST(TBezierUtility, PointsAndTangents) {
    const Vector3 p0{0, 0, 0}, p1{1, 2, 0}, p2{3, 2, 0}, p3{4, 0, 1};
    EXPECT_EQ(TBezierUtility::BezierPoint(0, p0, p1, p2, p3), p0);
    EXPECT_EQ(TBezierUtility::BezierPoint(1, p0, p1, p2, p3), p3);
    // t = 0.5: (p0 + 3 p1 + 3 p2 + p3) / 8.
    Vector3 mid = TBezierUtility::BezierPoint(0.5f, p0, p1, p2, p3);
    EXPECT_NEAR(mid.x, 2.f, 1e-6);
    EXPECT_NEAR(mid.y, 1.5f, 1e-6);
    EXPECT_NEAR(mid.z, 0.125f, 1e-6);
    // Outside 0..1 the polynomial goes on: t = 2 of a straight, evenly spaced curve is twice as far.
    Vector3 far = TBezierUtility::BezierPoint(2, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0});
    EXPECT_NEAR(far.x, 6.f, 1e-5);

    // The tangent at the ends points along the first and last control legs, with unit length.
    Vector3 t0 = TBezierUtility::BezierTangent(0, p0, p1, p2, p3);
    EXPECT_NEAR(t0.x, 1 / std::sqrt(5.f), 1e-6);
    EXPECT_NEAR(t0.y, 2 / std::sqrt(5.f), 1e-6);
    Vector3 t1 = TBezierUtility::BezierTangent(1, p0, p1, p2, p3);
    Vector3 leg = (p3 - p2).normalized();
    EXPECT_NEAR(t1.x, leg.x, 1e-6);
    EXPECT_NEAR(t1.y, leg.y, 1e-6);
    EXPECT_NEAR(t1.z, leg.z, 1e-6);
    EXPECT_NEAR(TBezierUtility::BezierTangent(0.3f, p0, p1, p2, p3).magnitude(), 1.f, 1e-6);
    const Vector3 q{2, 3, 4};
    EXPECT_EQ(TBezierUtility::BezierTangent(0.4f, q, q, q, q), Vector3::zero());
}

TEST(TBezierUtility, LengthByChords) {
    const Vector3 a{0, 0, 0}, b{1, 0, 0}, c{2, 0, 0}, d{3, 0, 0};
    EXPECT_EQ(TBezierUtility::BezierLength(a, b, c, d, 1), 0.f);
    EXPECT_EQ(TBezierUtility::BezierLength(a, b, c, d, 0), 0.f);
    EXPECT_NEAR(TBezierUtility::BezierLength(a, b, c, d, 2), 3.f, 1e-6);
    // A quarter circle approximated by the usual control points: close to pi / 2.
    const float k = 0.5522847f;
    float len = TBezierUtility::BezierLength({1, 0, 0}, {1, k, 0}, {k, 1, 0}, {0, 1, 0}, 200);
    EXPECT_NEAR(len, sk::kPi / 2, 1e-3);
    EXPECT_LT(TBezierUtility::BezierLength({1, 0, 0}, {1, k, 0}, {k, 1, 0}, {0, 1, 0}, 3), len);
}

TEST(VectorEx, FixedPointConversions) {
    struct ToInt {
        Vector2 in;
        long long x, y;
    };
    const ToInt toInt[] = {
        {{1.234567f, -0.000009f}, 123456, 0},  // 123456.7 and -0.9 truncate toward zero
        {{-1.5f, 2.f}, -150000, 200000},
        {{0, 0}, 0, 0},
        {{0.000019f, -0.000019f}, 1, -1},
        {{1e20f, -1e20f}, std::numeric_limits<long long>::max(), std::numeric_limits<long long>::min()},
    };
    for (const auto& c : toInt) {
        auto p = VectorEx::ToVector2i(c.in);
        EXPECT_EQ(p.X, c.x) << c.in.x;
        EXPECT_EQ(p.Y, c.y) << c.in.y;
    }
    EXPECT_EQ(VectorEx::ToVector3f(ClipperLib::IntPoint(150000, -50000)), (Vector3{1.5f, -0.5f, 0}));
    EXPECT_EQ(VectorEx::ToVector3f(Vector2{3, 4}), (Vector3{3, 4, 0}));
    EXPECT_EQ(VectorEx::float2int64, 100000.f);
}
