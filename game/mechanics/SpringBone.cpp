/*
 * Simulates a bone's tip as a point with memory of its last position and turns the bone towards
 * it. ResetPosture must run first, as it records the rest rotation, tip direction and length that
 * UpdateSpring works from. Each step puts the bone back to rest, moves the point, restores its
 * distance, pushes it out of colliders, and then blends the bone's rotation towards it with the
 * two quaternion helpers.
 */
#include "game/mechanics/SpringBone.h"

#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"

namespace ORVEX {

namespace {

sk::Quaternion Normalized(sk::Quaternion q) {
    const float m = std::sqrt(sk::Quaternion::Dot(q, q));
    // A quaternion too short to divide by becomes no rotation instead of NaN.
    if (m < sk::kEpsilon) return sk::Quaternion::identity();
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

}  // namespace

sk::Quaternion FromToRotation(sk::Vector3 from, sk::Vector3 to) {
    const sk::Vector3 a = from.normalized(), b = to.normalized();
    if (a == sk::Vector3{} || b == sk::Vector3{}) return sk::Quaternion::identity();
    const float d = sk::Vector3::Dot(a, b);
    if (d < -1.f + 1e-6f) {
        // Opposite directions: half a turn about any axis square to them.
        sk::Vector3 axis = sk::Vector3::Cross(sk::Vector3::right(), a);
        // When `a` lies along the right axis the first cross product vanishes, so up serves
        // instead.
        if (axis.sqrMagnitude() < 1e-6f) axis = sk::Vector3::Cross(sk::Vector3::up(), a);
        axis = axis.normalized();
        return {axis.x, axis.y, axis.z, 0.f};
    }
    const sk::Vector3 c = sk::Vector3::Cross(a, b);
    // Cross product and 1 + dot give the half angle without trigonometry: x onto y gives
    // (0,0,1,1), normalised to 90 degrees about z. Near opposite directions both parts approach
    // zero, hence the branch above.
    return Normalized({c.x, c.y, c.z, 1.f + d});
}

sk::Quaternion LerpRotation(sk::Quaternion a, sk::Quaternion b, float t) {
    t = sk::Mathf::Clamp01(t);
    // q and -q are the same rotation; flipping the sign keeps the blend on the shorter arc.
    if (sk::Quaternion::Dot(a, b) < 0.f) b = {-b.x, -b.y, -b.z, -b.w};
    return Normalized({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

void SpringBone::ResetPosture() {
    sk::Transform* bone = transform.get();
    sk::Transform* tip = FixTransform.get();
    if (!bone || !tip) {
        // Nothing to take a rest pose from: the bone is left as the animation poses it.
        sk::Log::Warning("SpringBone: a bone or its tip is missing; it will not swing");
        // UpdateSpring returns early on a zero ratio. A later ResetPosture does not restore the
        // value.
        DynamicRatio = 0.f;
        return;
    }
    mInitialLocalRotation = bone->localRotation();
    // Used as a direction in the bone's own space, so the tip has to be its direct child.
    mInitialLocalRecover = tip->localPosition().normalized();
    mInitialSpringLength = sk::Vector3::Distance(bone->position(), tip->position());
    // Equal positions mean the point starts without speed.
    mCurrReferencePos = mPrevReferencePos = tip->position();
    IsEnable = true;
}

void SpringBone::UpdateSpring(float dynamicRatio, sk::Vector3 gravity, float dragScale, float stiffnessScale,
                              const std::vector<SpringCollider>& colliders) {
    const float ratio = DynamicRatio * dynamicRatio;
    sk::Transform* t = transform.get();
    if (ratio <= 0.f || !t) return;
    // Without this, last frame's swing would feed into the stiffness direction and the aim below.
    t->setLocalRotation(mInitialLocalRotation);

    // The second term opposes the last movement: a Drag of 1 with a scale of 0.4 leaves 60% of it.
    const sk::Vector3 force = gravity + (mPrevReferencePos - mCurrReferencePos) * (Drag * dragScale) +
                              (t->rotation() * mInitialLocalRecover) * (Stiffness * stiffnessScale);
    const sk::Vector3 old = mCurrReferencePos;
    sk::Vector3 p = old + (old - mPrevReferencePos) + force;
    const sk::Vector3 root = t->position();
    auto keepLength = [&] { p = root + (p - root).normalized() * mInitialSpringLength; };
    keepLength();
    for (const SpringCollider& collider : colliders) {
        sk::Transform* ct = collider.transform.get();
        if (!ct) continue;
        const float r = Radius + collider.Radius;
        const sk::Vector3 c = ct->position();
        if ((p - c).sqrMagnitude() < r * r) {
            p = c + (p - c).normalized() * r;
            // The push changes the distance to the root, so the length is restored after each hit
            // and has the last word.
            keepLength();
        }
    }
    mCurrReferencePos = p;
    mPrevReferencePos = old;

    const sk::Vector3 aim = t->localToWorldMatrix().MultiplyVector(mInitialLocalRecover);
    const sk::Quaternion q = FromToRotation(aim, p - root);
    // A disabled bone stays at its rest rotation while its point keeps moving.
    if (IsEnable) {
        const sk::Quaternion current = t->rotation();
        t->setRotation(LerpRotation(current, q * current, ratio));
    }
}

}  // namespace ORVEX

SK_REGISTER(SpringBone) {
    sk::RegisterRecord<ORVEX::SpringCollider>("SpringCollider")
        .Field("Radius", &ORVEX::SpringCollider::Radius)
        .Field("transform", &ORVEX::SpringCollider::transform);
    sk::RegisterRecord<ORVEX::SpringBone>("SpringBone")
        .Field("FixTransform", &ORVEX::SpringBone::FixTransform)
        .Field("transform", &ORVEX::SpringBone::transform)
        .Field("Stiffness", &ORVEX::SpringBone::Stiffness)
        .Field("Radius", &ORVEX::SpringBone::Radius)
        .Field("Drag", &ORVEX::SpringBone::Drag)
        .Field("DynamicRatio", &ORVEX::SpringBone::DynamicRatio)
        .Field("IsEnable", &ORVEX::SpringBone::IsEnable);
}
