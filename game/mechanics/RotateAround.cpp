/*
 * Orbits an object around Target by a fixed angle per Update and can stand it upright again
 * afterwards. Turn and SetUpright work on any transform passed to them, and GridRotateAround uses
 * Turn for its layout.
 */
#include "game/mechanics/RotateAround.h"

#include <cmath>

#include "engine/core/FieldCodec.h"

void RotateAround::Turn(sk::Transform& t, sk::Vector3 point, sk::Vector3 axis, float degrees) {
    const sk::Quaternion q = sk::Quaternion::AngleAxis(degrees, axis);
    // Turns the offset from the pivot, so the distance to it is kept.
    t.setPosition(point + q * (t.position() - point));
    t.setRotation(q * t.rotation());
}

void RotateAround::SetUpright(sk::Transform& t) {
    const sk::Vector3 up = t.up(), world = sk::Vector3::up();
    const sk::Vector3 axis = sk::Vector3::Cross(up, world);
    // Rounding can push the product slightly past 1, where acos returns NaN.
    const float dot = sk::Mathf::Clamp(sk::Vector3::Dot(up, world), -1.f, 1.f);
    const float angle = std::acos(dot) * sk::kRad2Deg;
    // An upright object has no usable axis, since the cross product is near zero.
    if (angle < 1e-4f) return;
    // Upside down: any axis across the up will do; the forward keeps a 2D object in its plane.
    const sk::Vector3 about = axis.sqrMagnitude() > 1e-12f ? axis.normalized() : t.forward();
    t.setRotation(sk::Quaternion::AngleAxis(angle, about) * t.rotation());
}

void RotateAround::Update() {
    if (!Target) return;
    Turn(*transform(), Target->position(), {0.f, 0.f, 1.f}, AngleSpeed);
    // Comes after Turn, which also rotates the object; SetUpright changes the rotation and leaves
    // the new position alone.
    if (KeepUp) SetUpright(*transform());
}

SK_REGISTER(RotateAround) {
    sk::RegisterComponent<RotateAround, sk::Behaviour>("RotateAround")
        .Field("Target", &RotateAround::Target)
        .Field("AngleSpeed", &RotateAround::AngleSpeed)
        .Field("KeepUp", &RotateAround::KeepUp);
}
