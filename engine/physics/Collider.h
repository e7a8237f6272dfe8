#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/physics/OrientedBox.h"
#include "engine/physics/RaycastHit.h"

namespace sk {

struct Ray;

// Base of the 3D colliders: shapes for 3D queries (ray casts and box overlaps) only; there is no 3D
// simulation. Enabled colliders on active objects are seen; the transform places and scales them.
class Collider : public Behaviour {
public:
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger) { isTrigger_ = trigger; }
    // World-space box around the shape.
    Bounds bounds() const;
    // This collider alone; rays that start inside a shape do not hit it.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
    bool Overlaps(const OrientedBox& box) const;

    // Every enabled collider of the active objects, in the order they became so.
    static const std::vector<Collider*>& all();

    void OnEnable() override;
    void OnDisable() override;

protected:
    // False when the shape has no extent (zero or non-finite size or scale): it is then left out of
    // every query, with one warning.
    virtual bool WorldBounds(Bounds& out) const = 0;
    virtual bool RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
    virtual bool OverlapsShape(const OrientedBox& box) const = 0;
    bool Usable(bool ok, const char* what) const;

private:
    bool isTrigger_ = false;
    mutable bool warned_ = false;
};

}  // namespace sk
