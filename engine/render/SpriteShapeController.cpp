/*
 * Exposes the controller's spline to the field system as a list of positions and an open flag, so
 * that the spline itself stays the only store.
 */
#include "engine/render/SpriteShapeController.h"

#include "engine/core/FieldCodec.h"

namespace sk {

std::vector<Vector3> SpriteShapeController::authoredPoints() const {
    std::vector<Vector3> out;
    for (int i = 0; i < spline_.GetPointCount(); ++i) out.push_back(spline_.GetPosition(i));
    return out;
}

// Replaces the whole spline; each point is inserted at the current count, which keeps the list's
// order.
void SpriteShapeController::SetAuthoredPoints(std::vector<Vector3> points) {
    spline_.Clear();
    for (const Vector3& p : points) spline_.InsertPointAt(spline_.GetPointCount(), p);
}

SK_REGISTER(SpriteShapeController) {
    RegisterComponent<SpriteShapeController, Component>("SpriteShapeController")
        .Property("points", &SpriteShapeController::authoredPoints, &SpriteShapeController::SetAuthoredPoints)
        .Property("isOpenEnded", &SpriteShapeController::authoredOpenEnded, &SpriteShapeController::SetAuthoredOpenEnded);
}

}  // namespace sk
