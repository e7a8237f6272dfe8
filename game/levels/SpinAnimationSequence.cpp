/*
 * Works through a list of animations from OnUpdate alone. position_ is the current entry and
 * playing_ tells whether it has been started: one update starts it, and later ones wait for its
 * duration before moving on. OnExecute resets both, so a new run begins at the first entry.
 */
#include "game/levels/SpinAnimationSequence.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/dialogue/DialogueTypes.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonAnimationState.h"
#include "engine/skeleton/SkeletonData.h"

void SpinAnimationSequence::OnExecute() {
    position_ = 0;
    playing_ = false;
}

void SpinAnimationSequence::OnUpdate() {
    // Tested before the skeleton is looked up, so an empty list simply ends on the first update.
    if (position_ >= static_cast<int>(animationAsset.size())) {
        EndAction(true);
        return;
    }
    sk::SkeletonRenderer* target = TargetSkeleton.get();
    if (!target || !target->valid()) {  // nothing to play on: the tree goes on
        EndAction(true);
        return;
    }
    if (!playing_) {
        const AnimationAsset& entry = animationAsset[static_cast<std::size_t>(position_)];
        const sk::SkeletonAnimation* animation =
            entry.Asset.empty() ? nullptr : target->skeleton()->data().FindAnimation(entry.Asset);
        // A skipped entry uses up one update and leaves the flips as they were; an empty name is
        // skipped without a warning.
        if (!animation) {
            if (!entry.Asset.empty()) sk::Log::Warning("SpinAnimationSequence: no animation \"" + entry.Asset + "\"");
            ++position_;
            return;
        }
        playing_ = true;
        // The task's clock is not restarted per entry, so each one measures from its own start:
        // started at 1.5 with a length of 2, it is over at 3.5.
        startTime_ = elapsedTime();
        duration_ = animation->duration;
        target->skeleton()->ScaleX = entry.flipX ? -1.f : 1.f;
        target->skeleton()->ScaleY = entry.flipY ? -1.f : 1.f;
        // Looped, so the skeleton keeps moving until the next entry takes over track 0.
        target->state()->SetAnimation(0, animation, true);
    }
    if (elapsedTime() - startTime_ >= duration_) {
        playing_ = false;
        ++position_;
    }
}

SK_REGISTER(SpinAnimationSequence) {
    sk::RegisterRecord<SpinAnimationSequence::AnimationAsset>("SpinAnimationSequence.AnimationAsset")
        .Field("Asset", &SpinAnimationSequence::AnimationAsset::Asset)
        .Field("flipX", &SpinAnimationSequence::AnimationAsset::flipX)
        .Field("flipY", &SpinAnimationSequence::AnimationAsset::flipY);
    sk::RegisterTask<SpinAnimationSequence, sk::ActionTask>("SpinAnimationSequence")
        .Field("TargetSkeleton", &SpinAnimationSequence::TargetSkeleton)
        .Field("animationAsset", &SpinAnimationSequence::animationAsset);
}
