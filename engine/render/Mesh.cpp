/*
 * Triangle geometry held in parallel arrays on the CPU. Copies and moves carry the arrays alone
 * and never the Resource part, so each mesh keeps its own identity as a resource. Nothing here
 * checks the arrays as they are filled; Validate does that on request.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"

namespace sk {

Mesh::Mesh(const Mesh& other)
    : Resource(), vertices(other.vertices), uv(other.uv), colors(other.colors), triangles(other.triangles) {}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this != &other) {
        vertices = other.vertices;
        uv = other.uv;
        colors = other.colors;
        triangles = other.triangles;
    }
    return *this;
}

Mesh::Mesh(Mesh&& other) noexcept
    : Resource(), vertices(std::move(other.vertices)), uv(std::move(other.uv)), colors(std::move(other.colors)),
      triangles(std::move(other.triangles)) {}

Mesh& Mesh::operator=(Mesh&& other) noexcept {
    // Moving a vector onto itself may lose its contents, hence the check.
    if (this != &other) {
        vertices = std::move(other.vertices);
        uv = std::move(other.uv);
        colors = std::move(other.colors);
        triangles = std::move(other.triangles);
    }
    return *this;
}

// The vectors keep their capacity, so a mesh rebuilt often, as a line's is, can reuse its memory.
void Mesh::Clear() {
    vertices.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
}

// Returns the first problem found, or an empty string when there is none. uv and colors may be
// empty; otherwise they need one entry per vertex.
std::string Mesh::Validate() const {
    if (!uv.empty() && uv.size() != vertices.size())
        return "uv count " + std::to_string(uv.size()) + " differs from vertex count " + std::to_string(vertices.size());
    if (!colors.empty() && colors.size() != vertices.size())
        return "colour count " + std::to_string(colors.size()) + " differs from vertex count " +
               std::to_string(vertices.size());
    if (triangles.size() % 3 != 0)
        return "index count " + std::to_string(triangles.size()) + " is not a multiple of 3";
    // Four vertices allow indices 0 to 3; an index equal to the count already fails.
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
    // Corners run counter-clockwise from (xMin, yMin), and the two triangles share the diagonal
    // from corner 0 to corner 2.
    mesh.triangles = {0, 1, 2, 2, 3, 0};
    return mesh;
}

std::shared_ptr<Resource> Mesh::LoadResource(const std::string& path, const std::type_info&) {
    Log::Error("Mesh \"" + path + "\": meshes are built from code, not loaded from the resources");
    return nullptr;
}

}  // namespace sk
