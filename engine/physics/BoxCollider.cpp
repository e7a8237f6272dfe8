/*
 * Turns the box into a world-space centre and three half edges, and answers bounds, ray and
 * overlap queries from them. WorldShape is the common first step and works from the current
 * transform on each call, so no result can go stale. The edges may be skewed, which is why the ray
 * test uses face normals made from cross products instead of the edges themselves.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/Transform.h"
#include "engine/physics/Geometry3D.h"
#include "engine/render/Camera.h"

namespace sk {
namespace {
// Flat boxes (a size of 0 along one axis) keep this much thickness.
constexpr float kMinHalf = 1e-4f;
}  // namespace

bool BoxCollider::WorldShape(Vector3& c, Vector3 e[3]) const {
    Matrix4x4 m = transform()->localToWorldMatrix();
    if (!Geometry3D::Finite(center) || !Geometry3D::Finite(size)) return false;
    c = m.MultiplyPoint(center);
    const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    const float s[3] = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
    for (int i = 0; i < 3; ++i) {
        Vector3 a = m.MultiplyVector(axes[i]);
        float len = a.magnitude();
        // An axis scaled to zero has no direction left, so even the minimum thickness could not be
        // applied along it.
        if (!(len > 1e-12f) || !std::isfinite(len)) return false;
        // The half edge is floored in world units: size 2 under scale 3 gives 3, while size 0
        // gives 0.0001.
        e[i] = a * (std::max(s[i] * 0.5f * len, kMinHalf) / len);
    }
    // The triple product is zero when the three edges lie in one plane, and such a box has no
    // volume.
    return Geometry3D::Finite(c) && std::fabs(Vector3::Dot(e[0], Vector3::Cross(e[1], e[2]))) > 0.f;
}

bool BoxCollider::WorldBox(OrientedBox& out) const {
    Vector3 c, e[3];
    if (!WorldShape(c, e)) return false;
    Vector3 x = e[0].normalized();
    Vector3 z = Vector3::Cross(x, e[1]).normalized();
    if (Vector3::Dot(z, e[2]) < 0.f) z = z * -1.f;
    Vector3 y = Vector3::Cross(z, x).normalized();
    if (Vector3::Dot(y, e[1]) < 0.f) y = y * -1.f;
    out.center = c;
    out.axis[0] = x;
    out.axis[1] = y;
    out.axis[2] = z;
    // Projecting onto the squared axes drops the lean: with x along (1,0,0), an edge (1,2,0) gives
    // a half size of 2.
    out.half = {e[0].magnitude(), std::fabs(Vector3::Dot(e[1], y)), std::fabs(Vector3::Dot(e[2], z))};
    return true;
}

bool BoxCollider::WorldBounds(Bounds& out) const {
    Vector3 c, e[3];
    if (!Usable(WorldShape(c, e), "its size or scale is zero or not a finite number")) return false;
    Vector3 ext;
    // A corner is the centre plus or minus each edge, so the farthest reach along a world axis is
    // the sum of the absolute components.
    for (auto& v : e) ext += Vector3{std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
    out.center = c;
    out.extents = ext;
    return true;
}

bool BoxCollider::RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Vector3 c, e[3];
    if (!WorldShape(c, e)) return false;
    float tEnter = -1e30f, tExit = 1e30f;
    Vector3 enterNormal;
    for (int i = 0; i < 3; ++i) {
        // The normal is not unit length, but half, s0 and ds all carry the same factor, which
        // cancels in t1 and t2.
        Vector3 n = Vector3::Cross(e[(i + 1) % 3], e[(i + 2) % 3]);
        float half = std::fabs(Vector3::Dot(e[i], n));
        float s0 = Vector3::Dot(ray.origin - c, n);
        float ds = Vector3::Dot(ray.direction, n);
        if (std::fabs(ds) < 1e-20f) {
            if (std::fabs(s0) > half) return false;
            continue;
        }
        float t1 = (-half - s0) / ds, t2 = (half - s0) / ds;
        Vector3 n1 = n * -1.f;  // the face at -half faces away from n
        if (t1 > t2) {
            std::swap(t1, t2);
            n1 = n;
        }
        // The ray is inside only after passing its last entry plane: entries at 2 and 5 with exits
        // at 8 and 9 give a hit at 5, with that face's normal.
        if (t1 > tEnter) {
            tEnter = t1;
            enterNormal = n1;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return false;
    }
    // Starting inside (or behind) is no hit.
    if (tEnter < 0.f || tEnter > maxDistance) return false;
    hit.distance = tEnter;
    hit.point = ray.GetPoint(tEnter);
    hit.normal = enterNormal.normalized();
    return true;
}

bool BoxCollider::OverlapsShape(const OrientedBox& box) const {
    Vector3 c, e[3];
    if (!WorldShape(c, e)) return false;
    return Geometry3D::ParallelepipedOverlapsBox(c, e, box);
}

SK_REGISTER(BoxCollider) {
    RegisterComponent<BoxCollider, Collider>("BoxCollider").Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
}

}  // namespace sk
