#pragma once
#include <cmath>

#include "engine/core/Math.h"

namespace sk {

// A 2D affine map: x' = a*x + b*y + tx, y' = c*x + d*y + ty. Colliders use it to carry their shapes
// from their own space into their body's space (rotation, offset and any scale or skew on the way).
struct Affine2D {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    static Affine2D Identity() { return {}; }
    // The x-y part of a 4x4 transform (column-major, m[column][row]).
    static Affine2D FromMatrix(const Matrix4x4& m) {
        return {m.m[0][0], m.m[1][0], m.m[0][1], m.m[1][1], m.m[3][0], m.m[3][1]};
    }
    // Rotation by `radians` then translation.
    static Affine2D Rigid(Vector2 position, float radians) {
        float cs = std::cos(radians), sn = std::sin(radians);
        return {cs, -sn, sn, cs, position.x, position.y};
    }

    Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }
    // Lengths of the images of the x and y axes.
    float ScaleX() const { return std::sqrt(a * a + c * c); }
    float ScaleY() const { return std::sqrt(b * b + d * d); }

    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d,
                a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
    }
    // The inverse of a rigid map (rotation and translation only).
    Affine2D RigidInverse() const {
        return {a, c, b, d, -(a * tx + c * ty), -(b * tx + d * ty)};
    }
    bool IsFinite() const {
        return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d) && std::isfinite(tx) &&
               std::isfinite(ty);
    }
    bool NearlyEquals(const Affine2D& o, float eps = 1e-5f) const {
        return std::fabs(a - o.a) <= eps && std::fabs(b - o.b) <= eps && std::fabs(c - o.c) <= eps &&
               std::fabs(d - o.d) <= eps && std::fabs(tx - o.tx) <= eps && std::fabs(ty - o.ty) <= eps;
    }
};

}  // namespace sk
