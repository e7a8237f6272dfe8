#pragma once
#include <vector>

#include "engine/core/Math.h"

// Ear clipping for outlines that run clockwise (x right, y up), on the x and y of the points.
class Triangulate {
public:
    static std::vector<int> Execute(const std::vector<sk::Vector3>& vertices);
    static bool TriangleIsClockwise(sk::Vector3 a, sk::Vector3 b, sk::Vector3 c);
    // Strictly inside: a point on an edge or at a corner is not.
    static bool TriangleContainsPoint(sk::Vector3 a, sk::Vector3 b, sk::Vector3 c, sk::Vector3 p);
};
