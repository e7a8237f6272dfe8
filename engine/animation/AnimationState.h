#pragma once
#include <memory>
#include <string>

#include "engine/animation/WrapMode.h"

namespace sk {

class AnimationClip;

// One clip of a legacy animation component under its state name, with its own playback position.
class AnimationState {
public:
    AnimationState(std::string name, std::shared_ptr<AnimationClip> clip) : name_(std::move(name)), clip_(std::move(clip)) {}

    const std::string& name() const { return name_; }
    AnimationClip* clip() const { return clip_.get(); }
    const std::shared_ptr<AnimationClip>& sharedClip() const { return clip_; }
    float length() const;

    // Seconds into the clip (beyond its length while it loops); playback adds the frame time x speed.
    double time = 0.0;
    float speed = 1.f;
    float weight = 1.f;
    bool enabled = false;  // playing
    WrapMode wrapMode = WrapMode::Default;  // Default: the component's, else the clip's

    float normalizedTime() const;
    void SetNormalizedTime(float t);

private:
    friend class Animation;
    std::string name_;
    std::shared_ptr<AnimationClip> clip_;
    bool fresh_ = false;  // started since the last step: sampled where it stands, not advanced
};

}  // namespace sk
