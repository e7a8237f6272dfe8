/*
 * Keeps the list of enabled 3D bodies and the gravity they share. Enabling appends a body and
 * disabling removes it, which keeps the list in the order of enabling.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/StaticResets.h"
#include "engine/physics/ContactTracker3D.h"
#include "engine/physics/Geometry3D.h"

namespace sk {
namespace {
// Built on first use, so it is ready even for a caller that runs during static initialization.
std::vector<Rigidbody*>& Live() {
    static std::vector<Rigidbody*> list;
    return list;
}
Vector3 g_gravity{0.f, -9.81f, 0.f};
}  // namespace

void Rigidbody::setMass(float mass) {
    if (!std::isfinite(mass)) return;
    mass_ = std::clamp(mass, 0.0001f, 1e6f);
}

const std::vector<Rigidbody*>& Rigidbody::all() { return Live(); }
Vector3 Rigidbody::gravity() { return g_gravity; }
void Rigidbody::setGravity(Vector3 gravity) {
    if (Geometry3D::Finite(gravity)) g_gravity = gravity;
}

void Rigidbody::OnEnable() {
    ContactTracker3D::Install();
    Live().push_back(this);
}

void Rigidbody::OnDisable() {
    auto& l = Live();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

SK_REGISTER(Rigidbody) {
    RegisterComponent<Rigidbody, Component>("Rigidbody")
        .Property("mass", &Rigidbody::mass, &Rigidbody::setMass)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("velocity", &Rigidbody::velocity);
    // The reset restores the same value g_gravity starts with; change both literals together.
    StaticResets::Add([] {
        g_gravity = {0.f, -9.81f, 0.f};
        ContactTracker3D::Get().Clear();
    });
}

}  // namespace sk
