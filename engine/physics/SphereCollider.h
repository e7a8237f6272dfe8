#pragma once
#include "engine/physics/Collider.h"

namespace sk {

// A sphere of `radius` about `center`; the largest axis of the transform's scale scales it.
class SphereCollider final : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;

    // Centre and radius in world space; false when it has no extent.
    bool WorldSphere(Vector3& center, float& radius) const { return WorldShape(center, radius); }

protected:
    bool WorldBounds(Bounds& out) const override;
    bool RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    bool OverlapsShape(const OrientedBox& box) const override;

private:
    bool WorldShape(Vector3& c, float& r) const;
};

}  // namespace sk
