#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/physics/Affine2D.h"

namespace sk {

// Numbers in collider warnings, the same on every locale.
class ShapeText {
public:
    static std::string Of(float v);
    static std::string Of(Vector2 v);
    static std::string ScaleOf(const Affine2D& m);
};

}  // namespace sk
