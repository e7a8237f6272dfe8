#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace sk {

// A clip of a blend tree, used at and around `threshold`: {"clip": "Anim/Open", "threshold": 1}.
struct BlendTreeChild {
    std::shared_ptr<AnimationClip> clip;
    float threshold = 0.f;
};

// A one-dimensional blend tree: the float `parameter` mixes the two children whose thresholds enclose
// it (below the first or above the last, that child alone). The children play in step: one normalized
// time for all. {"parameter": "Blend", "children": [BlendTreeChild...]}
struct BlendTree {
    std::string parameter;
    std::vector<BlendTreeChild> children;

    int parameterIndex = -1;  // resolved by the controller

    // One weight per child for `value` (adding up to 1).
    void Weights(float value, std::vector<float>& out) const;
    // Children in rising threshold order.
    void Validate(ReadContext& ctx);
};

}  // namespace sk
