#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace sk {

// Closed outlines, each a loop of edges solid from both sides (the last point joins the first).
// Like EdgeCollider2D it encloses nothing: bodies rest on and roll along the outlines. Points closer
// than the weld distance are merged, and a loop left with fewer than two points is dropped.
class OutlineCollider2D final : public Collider2D {
public:
    using Outline = std::vector<Vector2>;

    const std::vector<Outline>& outlines() const { return outlines_; }
    // Replaces every outline; the shapes are rebuilt before the next step or query.
    void setOutlines(std::vector<Outline> outlines);
    int outlineCount() const { return static_cast<int>(outlines_.size()); }

protected:
    void BuildShapes(const Affine2D& toBody, Shapes2D& out) const override;

private:
    std::vector<Outline> outlines_;
};

}  // namespace sk
