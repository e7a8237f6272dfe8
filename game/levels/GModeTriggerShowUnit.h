#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/physics/ContactHandlers.h"

// A zone of the trigger-show mode: when its target touches it, it reveals its objects and hides itself.
class GModeTriggerShowUnit : public sk::Behaviour, public sk::ITrigger2DHandler {
public:
    sk::Handle<sk::SceneObject> triggerTarget;
    std::vector<sk::Handle<sk::SceneObject>> showObjects;
    bool hideSelf = true;  // authored, but the zone always hides itself

    void OnTriggerEnter2D(sk::Collider2D* other) override;
};
