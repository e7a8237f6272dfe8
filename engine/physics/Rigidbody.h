#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace sk {

// A 3D body of the small 3D layer: it moves its object by its velocity (and gravity) in each physics
// step, stops where one of its colliders would run into another solid collider, and gives the
// colliders on its object and below it collision contacts. There is no rotation, bounce or friction:
// the game's 3D pieces only need to meet things and to be weighed. A kinematic body does not move by
// itself; moved by its transform, it still gets contacts.
class Rigidbody final : public Component {
public:
    float mass() const { return mass_; }
    // Clamped to [0.0001, 1e6]; a number that is not finite is ignored.
    void setMass(float mass);
    bool useGravity = true;
    bool isKinematic = false;
    Vector3 velocity;

    // Every body of an active object, in the order they became so.
    static const std::vector<Rigidbody*>& all();
    static Vector3 gravity();
    static void setGravity(Vector3 gravity);

    void OnEnable() override;
    void OnDisable() override;

private:
    float mass_ = 1.f;
};

}  // namespace sk
