/*
 * Swings an arrow to and fro and, when a touch is released, fires the body the way the arrow
 * points. Awake builds the touch box and the looping swing in code and holds the body kinematic.
 * Shot stops the swing, launches the body, switches the touch box off and ends the mode.
 */
#include "game/levels/GModeTimeShot.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

void GModeTimeShot::Awake() {
    auto* area = sceneObject()->AddComponent<sk::BoxCollider2D>();
    area->setSize({50.f, 50.f});
    // As a trigger the box takes touches without blocking bodies that pass through it.
    area->setIsTrigger(true);
    boxCollider2D = sk::Handle<sk::BoxCollider2D>(area);

    if (shotArrow) {
        auto* animation = shotArrow->AddComponent<sk::Animation>();
        arrowAnimation = sk::Handle<sk::Animation>(animation);
        const std::string name = shotArrow->name();
        auto clip = sk::AnimationClip::Create(name);
        const float a = static_cast<float>(maxAngle);
        clip->SetCurve("", "Transform", "localEulerAngles.z",
                       sk::AnimationCurve({{0.f, a, 0.f, 0.f}, {duration * 0.5f, -a, 0.f, 0.f}, {duration, a, 0.f, 0.f}}));
        clip->SetWrapMode(sk::WrapMode::Loop);
        animation->AddClip(clip, name);
        animation->Play(name);
    }
    if (shotObj) shotObj->setBodyType(sk::RigidbodyType2D::Kinematic);
}

void GModeTimeShot::OnPointerUp(sk::PointerEventData&) { Shot(); }

void GModeTimeShot::Shot() {
    if (arrowAnimation) arrowAnimation->Stop();
    if (shotObj) {
        shotObj->setBodyType(sk::RigidbodyType2D::Dynamic);
        // The direction is the arrow's own up axis, or straight up without an arrow. Turned 30
        // degrees, with `shotSpeed` 10, it gives a velocity of about (-5, 8.7).
        sk::Vector3 up = shotArrow ? shotArrow->transform()->up() : sk::Vector3::up();
        shotObj->setVelocity(sk::Vector2{up.x, up.y} * shotSpeed);
        shotObj->AddTorque(torqueForce);
    }
    // The touch area covers the whole screen: once fired it would take the taps of later pieces.
    if (boxCollider2D) boxCollider2D->SetEnabled(false);
    End("");
}

// Awake overwrites `boxCollider2D`, and `arrowAnimation` too when there is an arrow, so values
// loaded for them don't last.
SK_REGISTER(GModeTimeShot) {
    sk::RegisterComponent<GModeTimeShot, GModeBase>("GModeTimeShot")
        .Field("shotObj", &GModeTimeShot::shotObj)
        .Field("shotArrow", &GModeTimeShot::shotArrow)
        .Field("shotSpeed", &GModeTimeShot::shotSpeed)
        .Field("torqueForce", &GModeTimeShot::torqueForce)
        .Field("maxAngle", &GModeTimeShot::maxAngle)
        .Field("duration", &GModeTimeShot::duration)
        .Field("arrowAnimation", &GModeTimeShot::arrowAnimation)
        .Field("boxCollider2D", &GModeTimeShot::boxCollider2D);
}
