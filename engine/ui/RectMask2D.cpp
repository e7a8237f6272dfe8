#include "engine/ui/RectMask2D.h"

#include "engine/core/FieldCodec.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace sk::ui {

RectTransform* RectMask2D::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) {
    RectTransform* rt = rectTransform();
    return !rt || RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, eventCamera);
}

SK_REGISTER(RectMask2D) { RegisterComponent<RectMask2D, Behaviour>("RectMask2D"); }

}  // namespace sk::ui
