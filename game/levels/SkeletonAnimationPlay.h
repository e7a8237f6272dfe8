#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/dialogue/ActionTask.h"
#include "engine/dialogue/BBParameter.h"
#include "engine/skeleton/SkeletonRenderer.h"

// Plays one skeletal animation on track 0, flipped as asked, with an optional sound; waits for its
// end only when told to.
class SkeletonAnimationPlay : public sk::ActionTaskOf<sk::Transform> {
public:
    sk::Handle<sk::SkeletonRenderer> TargetSkeleton;
    std::string animationReference;  // the animation's name in the skeleton's data
    sk::BBParameter<bool> loop{false};
    sk::BBParameter<bool> flipX{false};
    sk::BBParameter<bool> flipY{false};
    sk::BBParameter<bool> waitFinish{false};
    sk::BBParameter<std::string> audioKey;

protected:
    void OnExecute() override;
    void OnUpdate() override;

private:
    float duration_ = 0.f;
};
