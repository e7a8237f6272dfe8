#pragma once
#include "engine/core/Math.h"

namespace sk {
class PointerEventData;
}

// What the drag modes share about the finger on a piece.
class DragPointer {
public:
    // The main camera's world point (depth 0) under the pointer; false without a main camera.
    static bool WorldPoint(const sk::PointerEventData& e, sk::Vector3& out);
    // Distance in the x-y plane only.
    static float PlanarDistance(sk::Vector3 a, sk::Vector3 b) {
        return sk::Vector2::Distance({a.x, a.y}, {b.x, b.y});
    }
    // The sound and the light vibration of grabbing a piece.
    static void Grabbed();
};
