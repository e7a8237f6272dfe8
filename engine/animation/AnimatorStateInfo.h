#pragma once
#include <string_view>

namespace sk {

class AnimationClip;

// Where a state of an animator stands. `name` points into the animator's controller.
struct AnimatorStateInfo {
    std::string_view name;
    float normalizedTime = 0.f;  // 1 per pass through the motion; grows on while looping or held at the end
    float length = 0.f;          // seconds of one pass (a state without motion: 1)
    float speed = 1.f;           // the state's speed times the animator's
    bool loop = false;

    bool valid() const { return !name.empty(); }
    // The state's name, alone or as "Base Layer.Name".
    bool IsName(std::string_view stateName) const {
        constexpr std::string_view kLayer = "Base Layer.";
        if (stateName.substr(0, kLayer.size()) == kLayer) stateName.remove_prefix(kLayer.size());
        return valid() && stateName == name;
    }
};

// A clip an animator state plays and its share of the pose.
struct AnimatorClipInfo {
    const AnimationClip* clip = nullptr;
    float weight = 0.f;
};

}  // namespace sk
