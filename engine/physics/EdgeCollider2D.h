#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace sk {

// An open line through `points`, solid from both sides; it encloses nothing, so it has no mass and
// no point lies inside it.
class EdgeCollider2D final : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return points_; }
    void setPoints(std::vector<Vector2> points);
    int pointCount() const { return static_cast<int>(points_.size()); }
    int edgeCount() const { return points_.size() > 1 ? static_cast<int>(points_.size()) - 1 : 0; }

protected:
    void BuildShapes(const Affine2D& toBody, Shapes2D& out) const override;

private:
    std::vector<Vector2> points_{{-0.5f, 0.f}, {0.5f, 0.f}};
};

}  // namespace sk
