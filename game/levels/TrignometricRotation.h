#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

// Swings its object's local angles about where they stood at the start: per axis, the limit times
// the sine of the scene's time times the frequency (radians per second).
class TrignometricRotation : public sk::Behaviour {
public:
    sk::Vector3 AngleLimit;
    sk::Vector3 RotationFrequency;
    sk::Vector3 StartRotation;
    sk::Vector3 FinalRotation;

    void Start() override;
    void Update() override;
};
