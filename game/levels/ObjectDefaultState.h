#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/dialogue/ActionTask.h"

// Puts `Target` at a world position and world Euler angles (degrees) and ends at once.
class ObjectDefaultState : public sk::ActionTaskOf<sk::Transform> {
public:
    sk::Handle<sk::SceneObject> Target;
    sk::Vector3 position;
    sk::Vector3 rotation;

protected:
    void OnExecute() override;
    void OnValidate(sk::ReadContext& ctx) override;
};
