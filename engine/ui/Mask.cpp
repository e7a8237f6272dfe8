/*
 * Switching this component on or off marks the transform's subtree as changed, so what lies below
 * it is looked at again. Pointer tests are answered from the object's rectangle, not from the
 * graphic's pixels.
 */
#include "engine/ui/Mask.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace sk::ui {

// What the canvas above draws depends on it being on.
void Mask::OnEnable() { transform()->MarkSubtreeChanged(); }
void Mask::OnDisable() { transform()->MarkSubtreeChanged(); }

Graphic* Mask::graphic() const { return GetComponent<Graphic>(); }

bool Mask::IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    // With no rectangle or no graphic there is nothing to mask by, so no point is rejected.
    if (!rt || !graphic()) return true;
    return RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, eventCamera);
}

SK_REGISTER(Mask) { RegisterComponent<Mask, Behaviour>("Mask").Field("showMaskGraphic", &Mask::showMaskGraphic); }

}  // namespace sk::ui
