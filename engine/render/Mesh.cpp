#include "engine/render/Mesh.h"

namespace sk {

void Mesh::Clear() {
    vertices.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
}

std::string Mesh::Validate() const {
    if (!uv.empty() && uv.size() != vertices.size())
        return "uv count " + std::to_string(uv.size()) + " differs from vertex count " + std::to_string(vertices.size());
    if (!colors.empty() && colors.size() != vertices.size())
        return "colour count " + std::to_string(colors.size()) + " differs from vertex count " +
               std::to_string(vertices.size());
    if (triangles.size() % 3 != 0)
        return "index count " + std::to_string(triangles.size()) + " is not a multiple of 3";
    for (std::uint32_t index : triangles)
        if (index >= vertices.size())
            return "index " + std::to_string(index) + " is past the " + std::to_string(vertices.size()) + " vertices";
    return {};
}

Mesh Mesh::FromRect(const Rect& rect, const Color& color) {
    Mesh mesh;
    mesh.vertices = {{rect.xMin(), rect.yMin(), 0.f}, {rect.xMax(), rect.yMin(), 0.f},
                     {rect.xMax(), rect.yMax(), 0.f}, {rect.xMin(), rect.yMax(), 0.f}};
    mesh.uv = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
    mesh.colors.assign(4, color);
    mesh.triangles = {0, 1, 2, 2, 3, 0};
    return mesh;
}

}  // namespace sk
