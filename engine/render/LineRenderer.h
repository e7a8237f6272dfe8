#pragma once
#include <vector>

#include "engine/core/Gradient.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace sk {

// A polyline drawn as a flat band in the xy plane, sorted with the sprites like any renderer.
// Positions are in world space, or in the object's own space when `useWorldSpace` is off. Width
// runs from `startWidth` to `endWidth` (times `widthMultiplier`) and colour along the gradient, both
// by the fraction of the line's length. Corner vertices round the joints (none: a mitred corner),
// cap vertices round the two ends (none: square ends at the points). The material's "_MainTex"
// (or the property block's) stretches once along the line; without a material the band is drawn
// in its colours. Fewer than two distinct points draw nothing.
// Authored fields: "positions", "useWorldSpace", "startWidth", "endWidth", "widthMultiplier",
// "colorGradient", "numCornerVertices", "numCapVertices".
class LineRenderer : public Renderer {
public:
    bool useWorldSpace = true;
    float startWidth = 1.f;
    float endWidth = 1.f;
    float widthMultiplier = 1.f;
    Gradient colorGradient;
    int numCornerVertices = 0;
    int numCapVertices = 0;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Keeps the positions below the new count; added ones start at the origin. Negative counts are 0.
    void SetPositionCount(int count);
    // Out-of-range indices are logged and ignored (zero for reads).
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions);
    const std::vector<Vector3>& positions() const { return positions_; }

    // The gradient's ends; setting one keeps the other end's colour.
    Color startColor() const { return colorGradient.Evaluate(0.f); }
    Color endColor() const { return colorGradient.Evaluate(1.f); }
    void SetStartColor(const Color& color) { colorGradient = Gradient::TwoColor(color, endColor()); }
    void SetEndColor(const Color& color) { colorGradient = Gradient::TwoColor(startColor(), color); }
    void SetColors(const Color& start, const Color& end) { colorGradient = Gradient::TwoColor(start, end); }

    // The band as drawn, in the positions' space.
    const Mesh& BakeMesh();

protected:
    void Draw(Renderer2D& renderer, const Camera& camera) override;

private:
    void Build();

    std::vector<Vector3> positions_;
    Mesh mesh_;
};

}  // namespace sk
