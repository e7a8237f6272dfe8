/*
 * Turns each closed outline into a ring of separate edges in body space, after removing points
 * that are not finite or lie too close together. setOutlines replaces the list and signals the
 * change, while BuildShapes only reads it and appends to `out`.
 */
#include "engine/physics/OutlineCollider2D.h"

#include "engine/core/FieldCodec.h"
#include "engine/physics/ShapeGeometry2D.h"

namespace sk {

void OutlineCollider2D::setOutlines(std::vector<Outline> outlines) {
    outlines_ = std::move(outlines);
    GeometryChanged();
}

void OutlineCollider2D::BuildShapes(const Affine2D& toBody, Shapes2D& out) const {
    const float w2 = ShapeGeometry2D::kWeldDistance * ShapeGeometry2D::kWeldDistance;
    int notFinite = 0, droppedLoops = 0;
    std::vector<Vector2> mapped;
    for (const Outline& outline : outlines_) {
        mapped.clear();
        for (Vector2 p : outline) {
            if (!ShapeGeometry2D::IsFinite(p)) {
                ++notFinite;
                continue;
            }
            // The offset is added before the transform, so it turns and scales with the collider.
            mapped.push_back(toBody.Apply(p + offset()));
        }
        int dropped = 0;
        std::vector<Vector2> loop = ShapeGeometry2D::CleanPolyline(mapped, dropped);
        // The closing edge must not be degenerate either.
        while (loop.size() > 1 && (loop.back() - loop.front()).sqrMagnitude() < w2) loop.pop_back();
        if (loop.size() < 2) {
            if (!outline.empty()) ++droppedLoops;
            continue;
        }
        // Closing a loop of two points would add the same segment twice, once in each direction.
        if (loop.size() == 2) {
            out.edges.push_back({loop[0], loop[1]});
            continue;
        }
        // The modulo supplies the closing edge: four points give 0-1, 1-2, 2-3 and 3-0.
        for (std::size_t i = 0; i < loop.size(); ++i) out.edges.push_back({loop[i], loop[(i + 1) % loop.size()]});
    }
    if (notFinite > 0) out.Problem(std::to_string(notFinite) + " points are not finite numbers");
}

SK_REGISTER(OutlineCollider2D) {
    RegisterComponent<OutlineCollider2D, Collider2D>("OutlineCollider2D")
        .Property("outlines", &OutlineCollider2D::outlines, &OutlineCollider2D::setOutlines);
}

}  // namespace sk
