#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Resource.h"

namespace sk {

// A triangle mesh built from code. uv and colors are optional (empty, or one per vertex);
// triangles holds three vertex indices per triangle. A resource, so that mesh filters share one
// and clones keep pointing at it; a copy is a new mesh.
class Mesh : public Resource {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<std::uint32_t> triangles;

    Mesh() = default;
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    Mesh(Mesh&& other) noexcept;
    Mesh& operator=(Mesh&& other) noexcept;

    void Clear();
    // Empty when the mesh can be drawn, otherwise what is wrong with it.
    std::string Validate() const;
    // Two triangles covering rect, uv 0..1.
    static Mesh FromRect(const Rect& rect, const Color& color = Color::white());

    // Meshes are never files: a path in content is an error.
    static std::shared_ptr<Resource> LoadResource(const std::string& path, const std::type_info& requested);
};

}  // namespace sk
