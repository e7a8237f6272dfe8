#pragma once
#include "engine/core/Behaviour.h"

// Draws the renderer on this object just above the window it is in: at the window's depth + offsetOrder.
class SkeletonUIAutoOrder : public sk::Behaviour {
public:
    int offsetOrder = 1;
    void Start() override;
};
