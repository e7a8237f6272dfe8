#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace sk {

class SceneObject;
class Transform;

// A 3D collision as one of its two colliders gets it: `collider` is the other one. Valid during
// the callback.
struct Collision {
    Handle<Collider> collider;
    Handle<Rigidbody> rigidbody;  // the other collider's body, if any
    Handle<Collider> otherCollider;
    Vector3 relativeVelocity;  // of the other side relative to the receiving one

    // The other side's object: its body's object if it has a body, else the collider's.
    SceneObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace sk
