/*
 * Switching the component on or off marks the subtree below it as changed, and pointer positions
 * are tested against the object's rectangle.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace sk::ui {

// What the canvas above draws depends on it being on.
void RectMask2D::OnEnable() { transform()->MarkSubtreeChanged(); }
void RectMask2D::OnDisable() { transform()->MarkSubtreeChanged(); }

RectTransform* RectMask2D::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) {
    RectTransform* rt = rectTransform();
    // On an object without a rect transform there is no rectangle to test, so every point passes.
    return !rt || RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, eventCamera);
}

SK_REGISTER(RectMask2D) { RegisterComponent<RectMask2D, Behaviour>("RectMask2D"); }

}  // namespace sk::ui
