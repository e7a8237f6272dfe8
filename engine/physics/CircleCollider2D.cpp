/*
 * Turns the radius and offset into one circle in body space, or a problem text when the result is
 * unusable.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/physics/ShapeGeometry2D.h"
#include "engine/physics/ShapeText.h"

namespace sk {

void CircleCollider2D::setRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    GeometryChanged();
}

void CircleCollider2D::BuildShapes(const Affine2D& toBody, Shapes2D& out) const {
    // A circle cannot become an ellipse, so uneven scale takes the larger factor: radius 0.5 at
    // scale 2 by 3 gives 1.5.
    float r = std::fabs(radius_) * std::max(toBody.ScaleX(), toBody.ScaleY());
    Vector2 c = toBody.Apply(offset());
    // A radius of exactly kMinRadius still passes.
    if (!std::isfinite(r) || !ShapeGeometry2D::IsFinite(c) || !(r >= ShapeGeometry2D::kMinRadius)) {
        out.Problem("radius " + ShapeText::Of(radius_) + " at scale " + ShapeText::ScaleOf(toBody) +
                    " is too small for the physics");
        return;
    }
    out.circles.push_back({c, r});
}

SK_REGISTER(CircleCollider2D) {
    RegisterComponent<CircleCollider2D, Collider2D>("CircleCollider2D")
        .Property("radius", &CircleCollider2D::radius, &CircleCollider2D::setRadius);
}

}  // namespace sk
