/*
 * Resolves the handle on each call; transform() prefers the attached body's object to the
 * collider's own, and both return null without a collider.
 */
#include "engine/physics/RaycastHit2D.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"

namespace sk {

Rigidbody2D* RaycastHit2D::rigidbody() const {
    auto* c = collider.get();
    return c ? c->attachedRigidbody() : nullptr;
}

Transform* RaycastHit2D::transform() const {
    auto* c = collider.get();
    if (!c) return nullptr;
    if (auto* rb = c->attachedRigidbody()) return rb->transform();
    return c->transform();
}

}  // namespace sk
