#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace sk {

// A collider's geometry in its body's space, already filtered: convex polygons, circles and edges
// Box2D can take as they are. `problem` names the first thing that had to be left out.
struct Shapes2D {
    struct Circle {
        Vector2 center;
        float radius = 0.f;
    };
    struct Edge {
        Vector2 a, b;
    };

    std::vector<std::vector<Vector2>> polygons;
    std::vector<Circle> circles;
    std::vector<Edge> edges;
    std::string problem;

    void Problem(std::string what) {
        if (problem.empty()) problem = std::move(what);
    }
    bool empty() const { return polygons.empty() && circles.empty() && edges.empty(); }
    std::size_t count() const { return polygons.size() + circles.size() + edges.size(); }
};

}  // namespace sk
