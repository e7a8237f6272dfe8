#pragma once
#include "engine/core/Behaviour.h"

// On a phone with a notch, lets a panel reach up under it: its upper-right offset becomes (0, 107).
class IgnoreXAdaptive : public sk::Behaviour {
public:
    static constexpr float kNotchHeight = 107.f;
    void Awake() override;
};
