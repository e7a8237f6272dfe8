#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

// Lets an animation event call a method by name on another component.
class AnimationEventInvoke : public sk::Behaviour {
public:
    sk::Handle<sk::Component> Target;
    std::string TargetType;

    // Calls `methodName` on `Target` by name, deferred by 0 s (after this frame's callbacks). A name
    // `Target` does not have is logged and ignored.
    void DoEvent(std::string methodName);
    // `Target` becomes the component named `TargetType` on Target's object, or empty when there is
    // none or it is not a behaviour.
    void InitTarget();
};
