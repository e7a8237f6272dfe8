#pragma once
#include "engine/physics/Collider.h"

namespace sk {

// A box of `size` about `center` (both in the object's own space).
class BoxCollider final : public Collider {
public:
    Vector3 center;
    Vector3 size = Vector3::one();

    // The box in world space (a skewed box is taken square to its first two edges); false when it
    // has no extent.
    bool WorldBox(OrientedBox& out) const;

protected:
    bool WorldBounds(Bounds& out) const override;
    bool RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    bool OverlapsShape(const OrientedBox& box) const override;

private:
    // The box in world space: centre and three half edges (skewed under skewed scale).
    bool WorldShape(Vector3& c, Vector3 e[3]) const;
};

}  // namespace sk
