#pragma once
// Cubic Bezier curves: point, unit tangent and chord length. t is not limited to 0..1.
#include "engine/core/Math.h"

class TBezierUtility {
public:
    static sk::Vector3 BezierPoint(float t, sk::Vector3 p0, sk::Vector3 p1, sk::Vector3 p2, sk::Vector3 p3);
    // The derivative divided by its length; the zero vector when that length is 0.00001 or less.
    static sk::Vector3 BezierTangent(float t, sk::Vector3 p0, sk::Vector3 p1, sk::Vector3 p2, sk::Vector3 p3);
    // Sum of pointCount chords between the points at t = i / pointCount; 0 when pointCount < 2.
    static float BezierLength(sk::Vector3 p0, sk::Vector3 p1, sk::Vector3 p2, sk::Vector3 p3, int pointCount);

private:
    TBezierUtility() = delete;
};
