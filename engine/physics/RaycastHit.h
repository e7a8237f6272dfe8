#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace sk {

class Collider;
class Transform;

// What a 3D ray met.
struct RaycastHit {
    Handle<Collider> collider;
    Vector3 point;
    Vector3 normal;
    float distance = 0.f;
    int triangleIndex = -1;  // mesh colliders only
    Vector3 barycentricCoordinate;

    explicit operator bool() const { return static_cast<bool>(collider); }
    Transform* transform() const;
};

}  // namespace sk
