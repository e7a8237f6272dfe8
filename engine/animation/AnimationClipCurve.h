#pragma once
#include <string>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/SerializeContext.h"

namespace sk {

// One curve of a clip and the value it drives: `property` of the `type` component (or "SceneObject")
// on the object at `path` below the animated object ("" is the animated object itself).
// Authored as {"path": "Lid", "type": "Transform", "property": "localEulerAngles.z", "curve": [...]}.
struct AnimationClipCurve {
    std::string path;
    std::string type;
    std::string property;
    AnimationCurve curve;

    // Unknown types and properties are content errors.
    void Validate(ReadContext& ctx);
};

}  // namespace sk
