#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/mechanics/SpringBone.h"
#include "game/mechanics/SpringCollider.h"

namespace ORVEX {

// Bones of a character that swing with its motion (a tail, ears, a scarf), stepped once a frame after
// the animation has posed them. The step is per frame, not per second, as the game is tuned at 60.
class SpringSkeleton : public sk::Behaviour {
public:
    sk::Vector3 Gravity{0.f, -0.0001f, 0.f};
    sk::Vector3 RandomGravity;
    float RandomGravitySpeed = 1.f;
    float StiffnessScale = 0.01f;
    float DynamicRatio = 1.f;
    float DragScale = 0.4f;
    std::vector<SpringCollider> mSpringColliders;
    std::vector<SpringBone> mSpringBones;

    std::vector<SpringCollider>& SpringColliders() { return mSpringColliders; }
    std::vector<SpringBone>& SpringBones() { return mSpringBones; }

    void SetEnable(bool isEnable);
    // Multiplies every bone's and collider's radius; calls compound.
    void SetScale(float scale);

    void Awake() override;
    void LateUpdate() override;
};

}  // namespace ORVEX
