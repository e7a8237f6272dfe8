#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactPoint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace sk {

class SceneObject;

// A collision as one of its two colliders gets it: `collider` is the other one, `otherCollider`
// the one that gets the callback. Built after the step; valid during the callback.
struct Collision2D {
    Handle<Collider2D> collider;
    Handle<Collider2D> otherCollider;
    Handle<Rigidbody2D> rigidbody;       // the other collider's body, if any
    Handle<Rigidbody2D> otherRigidbody;  // the receiving collider's body, if any
    std::vector<ContactPoint2D> contacts;
    // Velocity of the other side relative to the receiving side where they met, from before the
    // step that brought them together (for later steps: as they move now).
    Vector2 relativeVelocity;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    // The other side's object: its body's object if it has a body, else the collider's.
    SceneObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace sk
