#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace sk {

// Turns authored 2D geometry into pieces Box2D accepts without tripping its assertions: convex
// polygons of 3 to 8 vertices that are apart and enclose an area, edges of some length, circles of
// some radius. What cannot be made so is dropped and counted, never passed on.
class ShapeGeometry2D {
public:
    // Box2D's linear slop: closer points are the same point to it.
    static constexpr float kWeldDistance = 0.005f;
    // Box2D asserts on polygons of (float) area below about 1.2e-7; stay well above that.
    static constexpr double kMinArea = 1e-6;
    static constexpr float kMinRadius = 1e-4f;
    static constexpr int kMaxPolygonVertices = 8;

    using Polygon = std::vector<Vector2>;

    static bool IsFinite(Vector2 p);

    // The convex hull of `points` with welded vertices, counter-clockwise, when it has 3 to 8
    // vertices and an area; false (and `out` empty) otherwise.
    static bool MakeConvex(const Vector2* points, std::size_t count, Polygon& out);

    struct Decomposition {
        std::vector<Polygon> pieces;  // convex, counter-clockwise, 3..8 vertices each
        int droppedPoints = 0;        // not finite
        int droppedParts = 0;         // slivers, holes and other parts without an area
    };
    // Any simple or self-crossing polygon, either winding, any number of vertices: convex pieces.
    static Decomposition Decompose(const Polygon& path);

    // A polyline without non-finite points and without points closer than the weld distance to the
    // one kept before them. `dropped` counts what was left out.
    static std::vector<Vector2> CleanPolyline(const std::vector<Vector2>& points, int& dropped);

    // Twice the signed area (positive for counter-clockwise).
    static double SignedArea2(const Polygon& polygon);
};

}  // namespace sk
