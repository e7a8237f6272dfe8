#pragma once
#include "engine/core/Math.h"

namespace sk {

// A box in space: centre, three unit axes and the half size along each (3D overlap queries).
struct OrientedBox {
    Vector3 center;
    Vector3 axis[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    Vector3 half;

    // The point in the box's own frame (coordinates along its axes, from its centre).
    Vector3 ToLocal(Vector3 p) const {
        Vector3 d = p - center;
        return {Vector3::Dot(d, axis[0]), Vector3::Dot(d, axis[1]), Vector3::Dot(d, axis[2])};
    }
};

}  // namespace sk
