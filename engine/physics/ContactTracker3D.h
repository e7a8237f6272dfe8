#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace sk {

class Collider;
class Rigidbody;

// The 3D layer's step: moves the bodies, finds which solid colliders touch and delivers
// OnCollisionEnter / OnCollisionExit after the step to every component (enabled or not) of the
// collider's object and of its body's object. A pair touches when the shapes overlap, they belong
// to different bodies and at least one of them has a body. Triggers get no 3D contacts.
// Shapes: box against anything, sphere against sphere and mesh; two meshes never touch.
class ContactTracker3D {
public:
    static ContactTracker3D& Get();
    // Runs the layer in the frame loop's physics step (once; the colliders and bodies call it).
    static void Install();

    void Step(float dt);
    void Deliver();
    void Clear();
    std::size_t touchingCount() const { return touching_.size(); }

    // Whether two shapes overlap now (the pair rule above aside).
    static bool Touch(const Collider* a, const Collider* b);

private:
    struct Pair {
        std::uint64_t idA = 0, idB = 0;  // idA < idB
        Handle<Collider> a, b;
        Handle<Rigidbody> rbA, rbB;
        Vector3 relativeVelocity;  // of B relative to A
    };
    enum class Kind { Enter, Exit };
    struct Event {
        Kind kind;
        Pair pair;
    };
    void DeliverSide(Kind kind, const Pair& pair, bool selfIsA);

    std::vector<Pair> touching_;  // sorted by (idA, idB)
    std::vector<Event> pending_;
};

}  // namespace sk
