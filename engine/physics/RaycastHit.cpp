/*
 * Looks the transform up through the collider handle, null without one.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"

namespace sk {

Transform* RaycastHit::transform() const {
    auto* c = collider.get();
    return c ? c->transform() : nullptr;
}

}  // namespace sk
