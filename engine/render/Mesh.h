#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace sk {

// A triangle mesh built from code. uv and colors are optional (empty, or one per vertex);
// triangles holds three vertex indices per triangle.
class Mesh {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<std::uint32_t> triangles;

    void Clear();
    // Empty when the mesh can be drawn, otherwise what is wrong with it.
    std::string Validate() const;
    // Two triangles covering rect, uv 0..1.
    static Mesh FromRect(const Rect& rect, const Color& color = Color::white());
};

}  // namespace sk
