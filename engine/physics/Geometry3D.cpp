/*
 * Tests boxes against parallelepipeds and triangles by searching for a separating axis, and
 * answers sphere, ray and nearest-point questions directly. The functions keep no state, so all
 * arguments of one call must be in the same frame. The box tests rely on OrientedBox having unit,
 * mutually perpendicular axes and half sizes that are not negative. Touching shapes count as
 * overlapping, and rounding is resolved towards overlap wherever a slack is used.
 */
#include "engine/physics/Geometry3D.h"

#include <algorithm>
#include <cmath>

namespace sk {
namespace {

// `a` holds half edges, so the sum of their absolute projections is the half width of that shape
// on the axis; `d` joins the two centres. The axis need not be unit length, because every term
// scales with it.
bool Separated(Vector3 axis, Vector3 d, const Vector3* a, int na, const OrientedBox& box) {
    float len2 = axis.sqrMagnitude();
    if (len2 < 1e-12f) return false;  // parallel edges: another axis decides
    float ra = 0.f;
    for (int i = 0; i < na; ++i) ra += std::fabs(Vector3::Dot(a[i], axis));
    float rb = box.half.x * std::fabs(Vector3::Dot(box.axis[0], axis)) +
               box.half.y * std::fabs(Vector3::Dot(box.axis[1], axis)) +
               box.half.z * std::fabs(Vector3::Dot(box.axis[2], axis));
    // Grows with the axis length and the projected sizes, so rounding can't invent a gap. With a
    // unit axis, ra = 1 and rb = 2 the slack is 4e-6, and centres exactly 3 apart still overlap.
    float slack = 1e-6f * std::sqrt(len2) * (1.f + ra + rb);
    return std::fabs(Vector3::Dot(d, axis)) > ra + rb + slack;
}

}  // namespace

bool Geometry3D::Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

float Geometry3D::Determinant3(const Matrix4x4& m) {
    Vector3 x{m.m[0][0], m.m[0][1], m.m[0][2]}, y{m.m[1][0], m.m[1][1], m.m[1][2]}, z{m.m[2][0], m.m[2][1], m.m[2][2]};
    // The scalar triple product of the rows. A transposed matrix has the same determinant, and the
    // sign turns negative when the transform mirrors.
    return Vector3::Dot(x, Vector3::Cross(y, z));
}

bool Geometry3D::ParallelepipedOverlapsBox(Vector3 center, const Vector3 edges[3], const OrientedBox& box) {
    Vector3 d = box.center - center;
    // Three face normals of each solid, then nine edge-by-edge cross products: the complete set of
    // candidates for two convex solids with these edge directions.
    Vector3 axes[15] = {Vector3::Cross(edges[1], edges[2]), Vector3::Cross(edges[2], edges[0]),
                        Vector3::Cross(edges[0], edges[1]), box.axis[0], box.axis[1], box.axis[2]};
    int n = 6;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) axes[n++] = Vector3::Cross(edges[i], box.axis[j]);
    for (const Vector3& axis : axes)
        if (Separated(axis, d, edges, 3, box)) return false;
    return true;
}

bool Geometry3D::TriangleOverlapsBox(Vector3 a, Vector3 b, Vector3 c, const OrientedBox& box) {
    // In the box's frame the box is centred at the origin with axes x, y, z.
    Vector3 v0 = box.ToLocal(a), v1 = box.ToLocal(b), v2 = box.ToLocal(c);
    const float h[3] = {box.half.x, box.half.y, box.half.z};
    auto comp = [](Vector3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; };
    // The box's face normals are the coordinate axes here, so the corner ranges can be compared
    // directly. With a half size of 1 and corners at x = 1.5, 2 and 3, the minimum 1.5 lies beyond
    // the box.
    for (int i = 0; i < 3; ++i) {
        float mn = std::min({comp(v0, i), comp(v1, i), comp(v2, i)});
        float mx = std::max({comp(v0, i), comp(v1, i), comp(v2, i)});
        if (mn > h[i] || mx < -h[i]) return false;
    }
    Vector3 e[3] = {v1 - v0, v2 - v1, v0 - v2};
    auto separated = [&](Vector3 axis) {
        float len2 = axis.sqrMagnitude();
        if (len2 < 1e-14f) return false;
        float p0 = Vector3::Dot(v0, axis), p1 = Vector3::Dot(v1, axis), p2 = Vector3::Dot(v2, axis);
        float r = h[0] * std::fabs(axis.x) + h[1] * std::fabs(axis.y) + h[2] * std::fabs(axis.z);
        float slack = 1e-6f * std::sqrt(len2) * (1.f + r);
        return std::min({p0, p1, p2}) > r + slack || std::max({p0, p1, p2}) < -r - slack;
    };
    // The triangle's plane. A triangle without area gives a zero normal, which the lambda skips,
    // leaving the decision to the other axes.
    if (separated(Vector3::Cross(e[0], e[1]))) return false;
    const Vector3 unit[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    for (const Vector3& edge : e)
        for (const Vector3& u : unit)
            if (separated(Vector3::Cross(edge, u))) return false;
    return true;
}

bool Geometry3D::SphereOverlapsBox(Vector3 center, float radius, const OrientedBox& box) {
    Vector3 p = box.ToLocal(center);
    // Clamping yields the box point nearest to the centre. For half sizes of 1 and p = (3, 0, 0)
    // it is (1, 0, 0), so a sphere of radius 2 just touches.
    Vector3 q{std::clamp(p.x, -box.half.x, box.half.x), std::clamp(p.y, -box.half.y, box.half.y),
              std::clamp(p.z, -box.half.z, box.half.z)};
    return (p - q).sqrMagnitude() <= radius * radius;
}

// Solves o + t*d = a + u*e1 + v*e2 by cross products (Möller-Trumbore). The outputs may be written
// before a miss is known, so they mean something only when the result is true.
bool Geometry3D::RayTriangle(Vector3 o, Vector3 d, Vector3 a, Vector3 b, Vector3 c, float& t, float& u, float& v) {
    Vector3 e1 = b - a, e2 = c - a;
    Vector3 p = Vector3::Cross(d, e2);
    float det = Vector3::Dot(e1, p);
    float scale = e1.sqrMagnitude() * e2.sqrMagnitude();
    // Compared relative to the edge lengths, so that the size of the triangle doesn't change which
    // angles count as parallel. It must come before the division by det.
    if (det * det <= 1e-14f * scale || scale <= 0.f) return false;  // parallel or a degenerate triangle
    float inv = 1.f / det;
    Vector3 s = o - a;
    u = Vector3::Dot(s, p) * inv;
    if (u < 0.f || u > 1.f) return false;
    Vector3 q = Vector3::Cross(s, e1);
    v = Vector3::Dot(d, q) * inv;
    if (v < 0.f || u + v > 1.f) return false;
    t = Vector3::Dot(e2, q) * inv;
    return t >= 0.f;
}

Vector3 Geometry3D::ClosestPointOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
    // By the Voronoi regions of the corners, then the edges, then the face.
    Vector3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0.f && d2 <= 0.f) return a;
    Vector3 bp = p - b;
    float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0.f && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    // vc is the unscaled weight of c; at or below zero, p projects outside edge ab. If ab is 4
    // long and p projects 1 along it, d1 = 4 and d3 = -12, giving 4 / 16 = 0.25 of the edge.
    if (vc <= 0.f && d1 >= 0.f && d3 <= 0.f) return a + ab * (d1 / (d1 - d3));
    Vector3 cp = p - c;
    float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0.f && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.f && d2 >= 0.f && d6 <= 0.f) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0.f && (d4 - d3) >= 0.f && (d5 - d6) >= 0.f) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    float denom = va + vb + vc;
    // Written as a negation so that NaN also ends here, as does a zero sum that could not be
    // divided by.
    if (!(std::fabs(denom) > 0.f)) return a;
    float v = vb / denom, w = vc / denom;
    return a + ab * v + ac * w;
}

}  // namespace sk
