/*
 * Evaluates cubic curves by weighting four control points: one weighting gives the point, its
 * derivative the direction, and the length comes from summing straight steps between points.
 */
#include "game/core/TBezierUtility.h"

using sk::Vector3;

Vector3 TBezierUtility::BezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
    float u = 1.f - t;
    Vector3 p = p0 * (u * u * u);
    p += p1 * (3.f * u * u * t);
    p += p2 * (3.f * u * t * t);
    p += p3 * (t * t * t);
    return p;
}

Vector3 TBezierUtility::BezierTangent(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
    float u = 1.f - t;
    Vector3 d = p0 * (-3.f * u * u);
    d += p1 * (3.f * (u * u - 2.f * u * t));
    d += p2 * (3.f * (2.f * u * t - t * t));
    d += p3 * (3.f * t * t);
    float len = d.magnitude();
    // The derivative can vanish, for example at t = 0 when p0 equals p1.
    return len > 0.00001f ? d / len : Vector3::zero();
}

float TBezierUtility::BezierLength(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, int pointCount) {
    if (pointCount < 2) return 0.f;
    float length = 0.f;
    Vector3 prev = BezierPoint(0.f, p0, p1, p2, p3);
    for (int i = 1; i <= pointCount; ++i) {
        Vector3 p = BezierPoint(static_cast<float>(i) / static_cast<float>(pointCount), p0, p1, p2, p3);
        // A chord is never longer than its arc, so the sum does not exceed the true length.
        length += Vector3::Distance(prev, p);
        prev = p;
    }
    return length;
}
