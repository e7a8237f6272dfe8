/*
 * Registers the material as a settings asset type, so that its friction and bounciness are known
 * by name.
 */
#include "engine/physics/PhysicsMaterial2D.h"

#include "engine/core/FieldCodec.h"

namespace sk {

SK_REGISTER(PhysicsMaterial2D) {
    RegisterAsset<PhysicsMaterial2D, SettingsAsset>("PhysicsMaterial2D")
        .Field("friction", &PhysicsMaterial2D::friction)
        .Field("bounciness", &PhysicsMaterial2D::bounciness);
}

}  // namespace sk
