/*
 * Answers bounds, ray and box queries for a sphere. Each query first has WorldShape derive the
 * centre and radius from the current transform, with nothing cached, and reports failure when that
 * yields no finite, positive extent. Only WorldBounds passes the outcome through Usable together
 * with a reason.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/Transform.h"
#include "engine/physics/Geometry3D.h"
#include "engine/render/Camera.h"

namespace sk {

bool SphereCollider::WorldShape(Vector3& c, float& r) const {
    Vector3 s = transform()->lossyScale();
    c = transform()->TransformPoint(center);
    // Absolute values keep a mirrored scale usable: radius 0.5 under scale (1, -3, 2) gives 1.5.
    r = std::fabs(radius) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return Geometry3D::Finite(c) && std::isfinite(r) && r > 0.f;
}

bool SphereCollider::WorldBounds(Bounds& out) const {
    Vector3 c;
    float r = 0.f;
    if (!Usable(WorldShape(c, r), "its radius or scale is zero or not a finite number")) return false;
    out.center = c;
    out.extents = {r, r, r};
    return true;
}

bool SphereCollider::RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Vector3 c;
    float r = 0.f;
    if (!WorldShape(c, r)) return false;
    Vector3 m = ray.origin - c;
    float b = Vector3::Dot(m, ray.direction);
    // With a unit direction the hits solve t² + 2bt + k = 0. From 5 units away, aimed at the
    // centre of a sphere of radius 1: b = -5, k = 24, disc = 1, t = 4.
    float k = m.sqrMagnitude() - r * r;
    if (k <= 0.f) return false;  // starts inside
    if (b > 0.f) return false;   // points away
    float disc = b * b - k;
    if (disc < 0.f) return false;
    float t = -b - std::sqrt(disc);
    if (t < 0.f || t > maxDistance) return false;
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    hit.normal = (hit.point - c).normalized();
    return true;
}

bool SphereCollider::OverlapsShape(const OrientedBox& box) const {
    Vector3 c;
    float r = 0.f;
    return WorldShape(c, r) && Geometry3D::SphereOverlapsBox(c, r, box);
}

SK_REGISTER(SphereCollider) {
    RegisterComponent<SphereCollider, Collider>("SphereCollider")
        .Field("center", &SphereCollider::center)
        .Field("radius", &SphereCollider::radius);
}

}  // namespace sk
