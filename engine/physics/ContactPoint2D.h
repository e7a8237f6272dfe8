#pragma once
#include "engine/core/Math.h"

namespace sk {

// One point where two 2D colliders touch, seen from the collider that gets the callback: the
// normal points from the other collider towards it.
struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;
    float separation = 0.f;  // negative while the shapes overlap
};

}  // namespace sk
