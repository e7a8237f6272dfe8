#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

// Spins its object about its own axes, `speed` degrees a second.
class AutoRotate : public sk::Behaviour {
public:
    sk::Vector3 speed;
    void Update() override;
};
