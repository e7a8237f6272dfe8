#pragma once
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace ORVEX {

// A sphere the spring bones' tips are kept out of, at its transform's world position.
struct SpringCollider {
    float Radius = 0.5f;
    sk::Handle<sk::Transform> transform;
};

}  // namespace ORVEX
