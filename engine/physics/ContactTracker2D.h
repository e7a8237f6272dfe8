#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/ContactPoint2D.h"

class b2World;
class b2Contact;
class b2ContactListener;

namespace sk {

class Collider2D;
class Rigidbody2D;
class PhysicsWorld2D;

// Which pairs of 2D colliders touch, step by step, and the enter/stay/exit callbacks that follows
// from it. The touching pairs come from Box2D's contacts plus a pass of our own for triggers
// Box2D never pairs (neither side dynamic: static, kinematic or transform-moved colliders).
// Events are taken after each step and delivered after it, when the world is no longer stepping.
class ContactTracker2D {
public:
    ContactTracker2D();
    ~ContactTracker2D();

    b2ContactListener* listener();
    void BeginStep();
    // Takes the touching pairs of the step just done and queues what changed.
    void Snapshot(b2World& world, const PhysicsWorld2D& physics);
    void Deliver();

    bool IsTouching(const Collider2D* a, const Collider2D* b) const;
    bool IsTouching(const Collider2D* c, int layerMask) const;
    bool BodyTouching(const Rigidbody2D* rb, const Collider2D* other) const;
    bool BodyTouchingLayers(const Rigidbody2D* rb, int layerMask) const;
    bool empty() const { return touching_.empty() && pending_.empty(); }
    std::size_t touchingCount() const { return touching_.size(); }
    void Clear();

    // Velocity of B relative to A as it was when a contact began, recorded by the listener.
    void RecordBegin(b2Contact* contact);

private:
    struct Pair {
        std::uint64_t idA = 0, idB = 0;  // idA < idB
        bool trigger = false;
        Handle<Collider2D> a, b;
        Handle<Rigidbody2D> rbA, rbB;
        std::vector<ContactPoint2D> points;  // normals from A towards B
        Vector2 relativeVelocity;            // of B relative to A
    };
    enum class Kind { Enter, Stay, Exit };
    struct Event {
        Kind kind;
        Pair pair;
    };
    static bool Before(const Pair& x, const Pair& y);
    static bool Same(const Pair& x, const Pair& y);
    void DeliverSide(Kind kind, const Pair& pair, bool selfIsA);
    bool Alive(const Pair& p) const;

    std::vector<Pair> touching_;  // sorted by (idA, idB, trigger)
    std::vector<Event> pending_;
    std::unordered_map<const b2Contact*, Vector2> began_;
    std::unique_ptr<b2ContactListener> listener_;
};

}  // namespace sk
