/*
 * Drives a list of spring bones against a shared list of colliders. Awake records every bone's
 * rest pose, and LateUpdate then steps them all with one common gravity. Bones run in list order,
 * so a parent must precede its children, whose root positions depend on its new rotation.
 */
#include "game/mechanics/SpringSkeleton.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Time.h"

namespace ORVEX {

void SpringSkeleton::Awake() {
    for (SpringBone& bone : mSpringBones) bone.ResetPosture();
}

void SpringSkeleton::SetEnable(bool isEnable) {
    // ResetPosture switches each bone it can set up back on, so a call made before Awake does not
    // last.
    for (SpringBone& bone : mSpringBones) bone.IsEnable = isEnable;
}

void SpringSkeleton::SetScale(float scale) {
    for (SpringBone& bone : mSpringBones) bone.Radius *= scale;
    for (SpringCollider& collider : mSpringColliders) collider.Radius *= scale;
}

void SpringSkeleton::LateUpdate() {
    const float noise = sk::Mathf::PerlinNoise(static_cast<float>(sk::Time::time()) * RandomGravitySpeed, 0.f);
    // Centring the noise makes gravity sway both ways: a noise of 0.75 adds a quarter of
    // RandomGravity.
    const sk::Vector3 g = Gravity + RandomGravity * (noise - 0.5f);
    for (SpringBone& bone : mSpringBones) bone.UpdateSpring(DynamicRatio, g, DragScale, StiffnessScale, mSpringColliders);
}

}  // namespace ORVEX

SK_REGISTER(SpringSkeleton) {
    sk::RegisterComponent<ORVEX::SpringSkeleton, sk::Behaviour>("SpringSkeleton")
        .Field("Gravity", &ORVEX::SpringSkeleton::Gravity)
        .Field("RandomGravity", &ORVEX::SpringSkeleton::RandomGravity)
        .Field("RandomGravitySpeed", &ORVEX::SpringSkeleton::RandomGravitySpeed)
        .Field("StiffnessScale", &ORVEX::SpringSkeleton::StiffnessScale)
        .Field("DynamicRatio", &ORVEX::SpringSkeleton::DynamicRatio)
        .Field("DragScale", &ORVEX::SpringSkeleton::DragScale)
        .Field("mSpringColliders", &ORVEX::SpringSkeleton::mSpringColliders)
        .Field("mSpringBones", &ORVEX::SpringSkeleton::mSpringBones);
}
