/*
 * Finds the object or transform on the other side of a 3D collision, giving null when neither
 * handle resolves.
 */
#include "engine/physics/Collision.h"

#include "engine/core/SceneObject.h"

namespace sk {

SceneObject* Collision::gameObject() const {
    if (Rigidbody* rb = rigidbody.get()) return rb->sceneObject();
    if (Collider* c = collider.get()) return c->sceneObject();
    return nullptr;
}

Transform* Collision::transform() const {
    SceneObject* o = gameObject();
    return o ? o->transform() : nullptr;
}

}  // namespace sk
