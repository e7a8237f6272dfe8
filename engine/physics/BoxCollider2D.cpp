/*
 * Turns the rectangle into one convex polygon in body space. A new size only reports the change to
 * the base class; the polygon itself is made when BuildShapes is called. Bad input leaves a
 * problem text in the output and no polygon.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/physics/ShapeGeometry2D.h"
#include "engine/physics/ShapeText.h"

namespace sk {

void BoxCollider2D::setSize(Vector2 size) {
    if (size == size_) return;
    size_ = size;
    GeometryChanged();
}

void BoxCollider2D::BuildShapes(const Affine2D& toBody, Shapes2D& out) const {
    if (!ShapeGeometry2D::IsFinite(size_) || !ShapeGeometry2D::IsFinite(offset()) || size_.x == 0.f || size_.y == 0.f) {
        out.Problem("size " + ShapeText::Of(size_) + " at offset " + ShapeText::Of(offset()) + " encloses no area");
        return;
    }
    // The sign of the size is dropped, so (-2, 4) gives the same half sizes, 1 and 2, as (2, 4).
    Vector2 h{std::fabs(size_.x) * 0.5f, std::fabs(size_.y) * 0.5f};
    Vector2 o = offset();
    // Mapping each corner, rather than a centre and a size, carries rotation and skew into the
    // polygon.
    Vector2 corners[4] = {toBody.Apply({o.x - h.x, o.y - h.y}), toBody.Apply({o.x + h.x, o.y - h.y}),
                          toBody.Apply({o.x + h.x, o.y + h.y}), toBody.Apply({o.x - h.x, o.y + h.y})};
    std::vector<Vector2> poly;
    if (ShapeGeometry2D::MakeConvex(corners, 4, poly)) out.polygons.push_back(std::move(poly));
    else
        out.Problem("size " + ShapeText::Of(size_) + " at scale " + ShapeText::ScaleOf(toBody) +
                    " is too thin or too small for the physics");
}

SK_REGISTER(BoxCollider2D) {
    RegisterComponent<BoxCollider2D, Collider2D>("BoxCollider2D").Property("size", &BoxCollider2D::size, &BoxCollider2D::setSize);
}

}  // namespace sk
