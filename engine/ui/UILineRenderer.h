#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/MaskableGraphic.h"

namespace sk::ui {

// A polyline of a set thickness through `Points`, drawn in the rect transform's space. With
// `RelativeSize` the points are fractions of the rectangle (0..1 from its bottom-left corner); with
// `LineList` every two points are a separate segment instead of one connected line. A round cap at
// every point fills the turns of a connected line.
// Authored fields: "Points", "LineThickness", "RelativeSize", "LineList", "color".
class UILineRenderer : public MaskableGraphic {
public:
    std::vector<Vector2> Points;
    float LineThickness = 2.f;
    bool RelativeSize = false;
    bool LineList = false;

    // The points as the rectangle places them (in its own space).
    Vector2 Place(Vector2 point) const;

protected:
    void OnPopulateMesh(Mesh& mesh) override;
    bool ContentChanged(float pixelsPerUnit) override;

private:
    std::vector<Vector2> lastPoints_;
    float lastThickness_ = -1.f;
    bool lastRelative_ = false, lastList_ = false;
};

}  // namespace sk::ui
