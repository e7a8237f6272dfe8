#pragma once
// Contact callbacks. After each physics step the engine calls these on every component (enabled or
// not) of an active object that implements them, when one of the object's colliders, or a collider
// of the rigid body on the object, begins, goes on or stops touching another.

namespace sk {

class Collider2D;
struct Collision2D;

class ICollision2DHandler {
public:
    virtual ~ICollision2DHandler() = default;
    virtual void OnCollisionEnter2D(Collision2D& collision) {}
    virtual void OnCollisionStay2D(Collision2D& collision) {}
    virtual void OnCollisionExit2D(Collision2D& collision) {}
};

class ITrigger2DHandler {
public:
    virtual ~ITrigger2DHandler() = default;
    virtual void OnTriggerEnter2D(Collider2D* other) {}
    virtual void OnTriggerStay2D(Collider2D* other) {}
    virtual void OnTriggerExit2D(Collider2D* other) {}
};

}  // namespace sk

namespace sk {

struct Collision;

// The 3D layer's collision callbacks, delivered after each physics step like the 2D ones.
class ICollisionHandler {
public:
    virtual ~ICollisionHandler() = default;
    virtual void OnCollisionEnter(Collision& collision) {}
    virtual void OnCollisionExit(Collision& collision) {}
};

}  // namespace sk
