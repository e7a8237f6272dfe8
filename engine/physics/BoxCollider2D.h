#pragma once
#include "engine/physics/Collider2D.h"

namespace sk {

// A rectangle of `size` centred on the offset, turned and scaled with the transform.
class BoxCollider2D final : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void setSize(Vector2 size);

protected:
    void BuildShapes(const Affine2D& toBody, Shapes2D& out) const override;

private:
    Vector2 size_{1.f, 1.f};
};

}  // namespace sk
