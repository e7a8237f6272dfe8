/*
 * Starts one animation on a skeleton and decides when the task is over. OnExecute looks the
 * animation up by name, starts it and keeps its length in duration_; OnUpdate compares the elapsed
 * time with that length. The task already ends in OnExecute when no waiting is asked for or no
 * animation was found.
 */
#include "game/levels/SkeletonAnimationPlay.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/dialogue/DialogueTypes.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonAnimationState.h"
#include "engine/skeleton/SkeletonData.h"
#include "game/sound/Common.h"

void SkeletonAnimationPlay::OnExecute() {
    duration_ = 0.f;
    sk::SkeletonRenderer* target = TargetSkeleton.get();
    const sk::SkeletonAnimation* animation =
        target && target->valid() ? target->skeleton()->data().FindAnimation(animationReference) : nullptr;
    // The flips apply even when the animation is missing. Both scales are overwritten with 1 or
    // -1, so a flip left by an earlier run is undone.
    if (target && target->valid()) {
        target->skeleton()->ScaleX = flipX.value() ? -1.f : 1.f;
        target->skeleton()->ScaleY = flipY.value() ? -1.f : 1.f;
    }
    if (animation) {
        target->state()->SetAnimation(0, animation, loop.value());
        duration_ = animation->duration;
    } else {
        sk::Log::Warning("SkeletonAnimationPlay: no animation \"" + animationReference + "\" to play");
    }
    if (!audioKey.value().empty()) Common::PlaySoundEffect("Common:" + audioKey.value());
    if (!waitFinish.value() || !animation) EndAction(true);
}

// A looping animation ends the wait too, after one pass, and is not stopped here.
void SkeletonAnimationPlay::OnUpdate() {
    if (elapsedTime() >= duration_) EndAction(true);
}

SK_REGISTER(SkeletonAnimationPlay) {
    sk::RegisterTask<SkeletonAnimationPlay, sk::ActionTask>("SkeletonAnimationPlay")
        .Field("TargetSkeleton", &SkeletonAnimationPlay::TargetSkeleton)
        .Field("animationReference", &SkeletonAnimationPlay::animationReference)
        .Field("loop", &SkeletonAnimationPlay::loop)
        .Field("flipX", &SkeletonAnimationPlay::flipX)
        .Field("flipY", &SkeletonAnimationPlay::flipY)
        .Field("waitFinish", &SkeletonAnimationPlay::waitFinish)
        .Field("audioKey", &SkeletonAnimationPlay::audioKey);
}
