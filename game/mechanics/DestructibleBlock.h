#pragma once
#include <cstdint>
#include <vector>

#include <polyclipping/clipper.hpp>

#include "engine/core/Math.h"

// One square cell of a destructible trunk: the sand still in it, as clipping polygons in trunk space
// (outer outlines and holes), and the wall mesh extruded along every one of their edges.
class DestructibleBlock {
public:
    ClipperLib::Paths polygons;
    std::vector<sk::Vector3> subVertices;
    std::vector<sk::Vector2> subTexCoords;
    std::vector<sk::Vector3> subNormals;
    std::vector<std::uint32_t> subTriangles;
    // Set when the sand changed and the cell's collider has not yet been given the new outlines.
    bool colliderStale = true;

    // Takes `inPolygons` as the cell's sand and rebuilds the walls from z = 0 back to z = depth.
    void UpdateSubEdgeMesh(ClipperLib::Paths&& inPolygons, float depth);
};
