/*
 * Turns a list of points into the edge segments of a 2D collider, leaving out unusable points, and
 * registers the component with its "points" property.
 */
#include "engine/physics/EdgeCollider2D.h"

#include "engine/core/FieldCodec.h"
#include "engine/physics/ShapeGeometry2D.h"

namespace sk {

void EdgeCollider2D::setPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    GeometryChanged();
}

void EdgeCollider2D::BuildShapes(const Affine2D& toBody, Shapes2D& out) const {
    std::vector<Vector2> mapped;
    mapped.reserve(points_.size());
    int notFinite = 0;
    for (Vector2 p : points_) {
        // Such points are skipped and counted, so the rest can still form a shape.
        if (!ShapeGeometry2D::IsFinite(p)) {
            ++notFinite;
            continue;
        }
        // The offset is added before the transform, so the transform acts on it too.
        mapped.push_back(toBody.Apply(p + offset()));
    }
    int dropped = 0;
    // Points closer than the weld distance are one point to Box2D; leaving them out changes nothing.
    std::vector<Vector2> line = ShapeGeometry2D::CleanPolyline(mapped, dropped);
    if (notFinite > 0) out.Problem(std::to_string(notFinite) + " points are not finite numbers");
    if (line.size() < 2) {
        out.Problem("it needs two points apart and has " + std::to_string(line.size()));
        return;
    }
    out.edges.reserve(line.size() - 1);
    // The line stays open: three points give two edges, and the last point isn't joined to the
    // first.
    for (std::size_t i = 0; i + 1 < line.size(); ++i) out.edges.push_back({line[i], line[i + 1]});
}

SK_REGISTER(EdgeCollider2D) {
    RegisterComponent<EdgeCollider2D, Collider2D>("EdgeCollider2D")
        .Property("points", &EdgeCollider2D::points, &EdgeCollider2D::setPoints);
}

}  // namespace sk
