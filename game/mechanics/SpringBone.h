#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/mechanics/SpringCollider.h"

namespace ORVEX {

// One swinging bone: a tip point moved by a verlet step a frame under gravity, drag and a pull back
// to the rest direction, kept at the rest length and out of the colliders; the bone turns to it.
struct SpringBone {
    sk::Handle<sk::Transform> FixTransform;
    sk::Handle<sk::Transform> transform;
    float Stiffness = 1.f;
    float Radius = 0.05f;
    float Drag = 1.f;
    float DynamicRatio = 1.f;
    bool IsEnable = true;
    sk::Quaternion mInitialLocalRotation = sk::Quaternion::identity();
    sk::Vector3 mInitialLocalRecover;
    sk::Vector3 mCurrReferencePos;
    sk::Vector3 mPrevReferencePos;
    float mInitialSpringLength = 0.f;

    // Takes the rest pose from the bone and its tip as they stand now.
    void ResetPosture();
    void UpdateSpring(float dynamicRatio, sk::Vector3 gravity, float dragScale, float stiffnessScale,
                      const std::vector<SpringCollider>& colliders);
};

// The shortest turn that takes direction `from` onto `to` (identity for a zero vector).
sk::Quaternion FromToRotation(sk::Vector3 from, sk::Vector3 to);
// The normalised linear blend from `a` to `b` by `t` (0..1), the short way round.
sk::Quaternion LerpRotation(sk::Quaternion a, sk::Quaternion b, float t);

}  // namespace ORVEX
