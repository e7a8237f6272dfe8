/*
 * Converts a state's position between seconds and a fraction of its clip; without a clip the
 * length and the fraction are 0.
 */
#include "engine/animation/AnimationState.h"

#include "engine/animation/AnimationClip.h"

namespace sk {

float AnimationState::length() const { return clip_ ? clip_->length() : 0.f; }

float AnimationState::normalizedTime() const {
    float len = length();
    return len > 0.f ? static_cast<float>(time / len) : 0.f;
}

void AnimationState::SetNormalizedTime(float t) { time = static_cast<double>(t) * length(); }

}  // namespace sk
