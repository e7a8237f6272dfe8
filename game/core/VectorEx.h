#pragma once
// Float vectors to and from the polygon clipper's 64-bit integer points, at one fixed scale shared by the
// destructible terrain and the finger clip shapes.
#include <polyclipping/clipper.hpp>

#include "engine/core/Math.h"

class VectorEx {
public:
    // World units to integer clipping units: five decimal places survive.
    static inline float float2int64 = 100000.f;

    // Each coordinate times the scale in single precision, truncated toward zero.
    static ClipperLib::IntPoint ToVector2i(sk::Vector2 p);
    static sk::Vector3 ToVector3f(sk::Vector2 p);
    // Each coordinate converted to single precision, then divided by the scale.
    static sk::Vector3 ToVector3f(ClipperLib::IntPoint q);

private:
    VectorEx() = delete;
};
