/*
 * Keeps the list of enabled 3D colliders and answers queries in two stages: a cheap test against
 * the world bounds, then the subclass's exact test. WorldBounds is asked first, so a shape that
 * cannot give bounds never reaches the exact test.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace sk {
namespace {
std::vector<Collider*>& Live() {
    // Built on first use, so the list exists however early a caller asks for it.
    static std::vector<Collider*> list;
    return list;
}
}  // namespace

const std::vector<Collider*>& Collider::all() { return Live(); }

void Collider::OnEnable() { Live().push_back(this); }

void Collider::OnDisable() {
    auto& l = Live();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

bool Collider::Usable(bool ok, const char* what) const {
    if (!ok && !warned_) {
        // Nothing here clears the flag, so a collider that recovers and fails again stays silent.
        // It is mutable because const queries come through here.
        warned_ = true;
        const TypeInfo* t = TypeRegistry::OfObject(*this);
        Log::Warning((t ? t->name : std::string("Collider")) + " on \"" + sceneObject()->name() + "\": " + what +
                     "; queries do not see it");
    }
    return ok;
}

Bounds Collider::bounds() const {
    Bounds b;
    if (!WorldBounds(b)) return Bounds(transform()->position(), Vector3::zero());
    return b;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    Bounds b;
    // NaN needs its own check, since it would pass the comparison with zero.
    if (!WorldBounds(b) || std::isnan(maxDistance) || maxDistance < 0.f) return false;
    // A cheap slab test against the bounds first.
    float t0 = 0.f, t1 = maxDistance;
    Vector3 mn = b.min(), mx = b.max();
    const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    const float lo[3] = {mn.x, mn.y, mn.z}, hi[3] = {mx.x, mx.y, mx.z};
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces never crosses them, so it must already lie between
        // them; dividing by d would be meaningless.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        float a = (lo[i] - o[i]) / d[i], c = (hi[i] - o[i]) / d[i];
        if (a > c) std::swap(a, c);
        // The interval starts as 0 to maxDistance, so boxes behind the ray or out of range empty
        // it too. Slabs of 2 to 6 and 7 to 9 leave 7 > 6, a miss.
        t0 = std::max(t0, a);
        t1 = std::min(t1, c);
        if (t0 > t1) return false;
    }
    // Filled locally so that a miss leaves the caller's hit as it was.
    RaycastHit h;
    if (!RaycastShape(ray, maxDistance, h)) return false;
    h.collider = const_cast<Collider*>(this);
    hit = h;
    return true;
}

bool Collider::Overlaps(const OrientedBox& box) const {
    Bounds b;
    if (!WorldBounds(b)) return false;
    // The query box's own bounds against ours first.
    Vector3 ext;
    for (int i = 0; i < 3; ++i) {
        Vector3 a = box.axis[i] * (i == 0 ? box.half.x : i == 1 ? box.half.y : box.half.z);
        // A half size of 2 along the axis (0.6, 0.8, 0) adds 1.2 to the x extent and 1.6 to the y
        // extent.
        ext += Vector3{std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)};
    }
    Bounds qb;
    qb.center = box.center;
    qb.extents = ext;
    if (!qb.Intersects(b)) return false;
    return OverlapsShape(box);
}

SK_REGISTER(Collider) {
    RegisterComponent<Collider, Behaviour>("Collider").Property("isTrigger", &Collider::isTrigger, &Collider::setIsTrigger);
}

}  // namespace sk
