#pragma once
#include "engine/core/SettingsAsset.h"

namespace sk {

// Surface of 2D colliders: "Resources/<path>.json" as {"type": "PhysicsMaterial2D", "friction": 0.4,
// "bounciness": 0}, or made in code. Colliders read it when their shapes are built.
class PhysicsMaterial2D : public SettingsAsset {
public:
    float friction = 0.4f;
    float bounciness = 0.f;
};

}  // namespace sk
