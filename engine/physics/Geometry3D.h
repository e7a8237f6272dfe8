#pragma once
#include "engine/core/Math.h"
#include "engine/physics/OrientedBox.h"

namespace sk {

// Intersection tests of the 3D query layer.
class Geometry3D {
public:
    // A parallelepiped (centre and three half edges, any directions) against an oriented box.
    static bool ParallelepipedOverlapsBox(Vector3 center, const Vector3 edges[3], const OrientedBox& box);
    static bool TriangleOverlapsBox(Vector3 a, Vector3 b, Vector3 c, const OrientedBox& box);
    static bool SphereOverlapsBox(Vector3 center, float radius, const OrientedBox& box);
    // Both faces; `t` along the (unit) direction, `u` and `v` the barycentric weights of b and c.
    static bool RayTriangle(Vector3 origin, Vector3 direction, Vector3 a, Vector3 b, Vector3 c, float& t, float& u,
                            float& v);
    // The point of triangle abc nearest to p.
    static Vector3 ClosestPointOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c);
    static bool Finite(Vector3 v);
    // Determinant of the linear part of a transform.
    static float Determinant3(const Matrix4x4& m);
};

}  // namespace sk
