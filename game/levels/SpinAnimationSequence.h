#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/dialogue/ActionTask.h"
#include "engine/skeleton/SkeletonRenderer.h"

// Plays skeletal animations one after another on track 0, each for its duration, flipped as each
// entry asks; ends after the last.
class SpinAnimationSequence : public sk::ActionTaskOf<sk::Transform> {
public:
    struct AnimationAsset {
        std::string Asset;  // the animation's name in the skeleton's data
        bool flipX = false;
        bool flipY = false;
    };

    sk::Handle<sk::SkeletonRenderer> TargetSkeleton;
    std::vector<AnimationAsset> animationAsset;

protected:
    void OnExecute() override;
    void OnUpdate() override;

private:
    int position_ = 0;
    bool playing_ = false;
    float startTime_ = 0.f;
    float duration_ = 0.f;
};
