/*
 * Resolves the far side of a 2D collision to its object or transform, or null when both handles
 * come up empty.
 */
#include "engine/physics/Collision2D.h"

#include "engine/core/SceneObject.h"

namespace sk {

SceneObject* Collision2D::gameObject() const {
    if (auto* rb = rigidbody.get()) return rb->sceneObject();
    if (auto* c = collider.get()) return c->sceneObject();
    return nullptr;
}

Transform* Collision2D::transform() const {
    SceneObject* o = gameObject();
    return o ? o->transform() : nullptr;
}

}  // namespace sk
