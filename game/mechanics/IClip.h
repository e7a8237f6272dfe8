#pragma once
#include <vector>

#include <polyclipping/clipper.hpp>

#include "engine/core/Math.h"
#include "game/mechanics/ClipBounds.h"

namespace sk {
class Mesh;
}

// A shape that digs or fills destructible terrain, all in world space.
class IClip {
public:
    virtual ~IClip() = default;
    virtual ClipBounds GetBounds() const = 0;
    // The outline as clipping points, already scaled.
    virtual const std::vector<ClipperLib::IntPoint>& GetVertices() const = 0;
    // The shape as triangles, for the face stamp.
    virtual const sk::Mesh& GetMesh() const = 0;
    // May the shape touch the square cell of side `size` centred on `p`? False leaves the cell alone.
    virtual bool CheckBlockOverlapping(sk::Vector2 p, float size) const = 0;
};
