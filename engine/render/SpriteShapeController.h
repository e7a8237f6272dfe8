#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Spline.h"

namespace sk {

// Holds the spline of a sprite shape; the SpriteShapeRenderer on the same object draws it.
// Authored fields: "points" (local positions, in order) and "isOpenEnded" (true: a line; false: a
// closed outline that is filled).
class SpriteShapeController : public Component {
public:
    Spline& spline() { return spline_; }
    const Spline& spline() const { return spline_; }

    // Authored fields.
    std::vector<Vector3> authoredPoints() const;
    void SetAuthoredPoints(std::vector<Vector3> points);
    bool authoredOpenEnded() const { return spline_.isOpenEnded; }
    void SetAuthoredOpenEnded(bool open) { spline_.isOpenEnded = open; }

private:
    Spline spline_;
};

}  // namespace sk
