#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

// Orbits `Target` about the world's forward axis, `AngleSpeed` degrees a frame (not a second);
// with `KeepUp` the object stays upright.
class RotateAround : public sk::Behaviour {
public:
    sk::Handle<sk::Transform> Target;
    float AngleSpeed = 10.f;
    bool KeepUp = false;

    // Turns `t` by `degrees` about the line through `point` along `axis` (its place and its rotation).
    static void Turn(sk::Transform& t, sk::Vector3 point, sk::Vector3 axis, float degrees);
    // Turns `t` so that its up points along the world's up, the smallest turn.
    static void SetUpright(sk::Transform& t);

    void Update() override;
};
