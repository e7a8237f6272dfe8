#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

// Lays its children on a circle about `Center`: child i turned `SpaceAngle` × i degrees about the
// world's forward axis from this object's place.
class GridRotateAround : public sk::Behaviour {
public:
    sk::Handle<sk::Transform> Center;
    float SpaceAngle = 0.f;
    bool ResetRotate = false;

    void GridItem();
};
