#pragma once
#include "engine/core/Behaviour.h"

// Keeps its object upright however its parents turn.
class ForceUpDirect : public sk::Behaviour {
public:
    void Update() override;
};
