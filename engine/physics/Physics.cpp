/*
 * Answers ray and box queries by going through Collider::all() and asking each collider in turn.
 * Input is checked first, then Sees filters by layer and trigger setting, and only then does the
 * collider's own test run. Rays are given unit length before they reach a collider, so distances
 * don't depend on the length of the caller's direction. The one piece of shared state is the
 * global trigger switch.
 */
#include "engine/physics/Physics.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Geometry3D.h"
#include "engine/render/Camera.h"

namespace sk {
namespace {

bool g_hitTriggers = true;

bool Sees(const Collider* c, int layerMask, QueryTriggerInteraction triggers) {
    // Shifting an unsigned value keeps layer 31 and negative masks well defined, and `& 31` keeps
    // the shift in range. A mask of ~(1 << 2) gives 0 for layer 2, which is skipped.
    if (!((static_cast<unsigned>(layerMask) >> (c->sceneObject()->layer() & 31)) & 1u)) return false;
    if (!c->isTrigger()) return true;
    if (triggers == QueryTriggerInteraction::Ignore) return false;
    // Collide overrides the global switch; UseGlobal is the only value left that depends on it.
    return triggers == QueryTriggerInteraction::Collide || g_hitTriggers;
}

bool Usable(const Ray& ray, float maxDistance) {
    // An infinite distance passes, NaN doesn't. The direction needs some length, or it could not
    // be normalised.
    return Geometry3D::Finite(ray.origin) && Geometry3D::Finite(ray.direction) && !std::isnan(maxDistance) &&
           maxDistance >= 0.f && ray.direction.sqrMagnitude() > 1e-12f;
}

Ray Unit(const Ray& ray) { return {ray.origin, ray.direction.normalized()}; }

}  // namespace

bool Physics::queriesHitTriggers() { return g_hitTriggers; }
void Physics::setQueriesHitTriggers(bool hit) { g_hitTriggers = hit; }

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    if (!Usable(ray, maxDistance)) return false;
    Ray r = Unit(ray);
    bool any = false;
    for (Collider* c : Collider::all()) {
        if (!Sees(c, layerMask, triggers)) continue;
        RaycastHit h;
        if (!c->Raycast(r, h, maxDistance)) continue;
        // The strict comparison keeps the first of equal hits. `hit` is written only here, so a
        // miss leaves the caller's value as it was.
        if (!any || h.distance < hit.distance) {
            hit = h;
            any = true;
        }
    }
    return any;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(Ray{origin, direction}, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(ray, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    if (!Usable(ray, maxDistance)) return hits;
    Ray r = Unit(ray);
    for (Collider* c : Collider::all()) {
        if (!Sees(c, layerMask, triggers)) continue;
        RaycastHit h;
        if (c->Raycast(r, h, maxDistance)) hits.push_back(h);
    }
    return hits;
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    if (!Geometry3D::Finite(center) || !Geometry3D::Finite(halfExtents) || !std::isfinite(orientation.x) ||
        !std::isfinite(orientation.y) || !std::isfinite(orientation.z) || !std::isfinite(orientation.w))
        return out;
    OrientedBox box;
    box.center = center;
    // Normalised because the caller's quaternion need not have unit length, while OrientedBox
    // measures along unit axes.
    box.axis[0] = (orientation * Vector3::right()).normalized();
    box.axis[1] = (orientation * Vector3::up()).normalized();
    box.axis[2] = (orientation * Vector3::forward()).normalized();
    // A negative half size would reverse the box's ranges; (-1, 2, 1) is treated as (1, 2, 1).
    box.half = {std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
    for (Collider* c : Collider::all())
        if (Sees(c, layerMask, triggers) && c->Overlaps(box)) out.push_back(c);
    return out;
}

}  // namespace sk
