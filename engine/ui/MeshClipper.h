#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace sk::ui {

// Cuts meshes with straight lines on the CPU: rectangular clipping of UI graphics and the wedges of
// radial fills. Positions, texture coordinates and colours are interpolated along cut edges.
class MeshClipper {
public:
    struct Vertex {
        Vector3 position;
        Vector2 uv;
        Color color;
    };
    using Polygon = std::vector<Vertex>;

    // Keeps the part of `polygon` (convex) where a*x + b*y + c >= 0.
    static void ClipHalfPlane(Polygon& polygon, float a, float b, float c, Polygon& scratch);
    static void ClipToRect(Polygon& polygon, const Rect& rect, Polygon& scratch);
    // Appends a convex polygon as a triangle fan.
    static void AppendFan(const Polygon& polygon, Mesh& out);
    // Every triangle of `in` moved by `transform` (2D only) and cut to `rect`, appended to `out`.
    static void ClipMeshToRect(const Mesh& in, const Matrix4x4& transform, const Rect& rect, Mesh& out);
};

}  // namespace sk::ui
