#pragma once
#include "engine/physics/Collider2D.h"

namespace sk {

// A circle of `radius` about the offset; the transform's larger x-y scale scales the radius.
class CircleCollider2D final : public Collider2D {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);

protected:
    void BuildShapes(const Affine2D& toBody, Shapes2D& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace sk
