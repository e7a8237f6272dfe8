/*
 * While enabled, a fitter is registered with LayoutRebuilder; its layout calls set the rect
 * transform's size one axis at a time from what LayoutUtility measures.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/FieldCodec.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace sk::ui {

void ContentSizeFitter::OnEnable() { LayoutRebuilder::Register(this); }
void ContentSizeFitter::OnDisable() { LayoutRebuilder::Unregister(this); }

void ContentSizeFitter::Fit(int axis) {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    // Axis 0 is horizontal, any other value vertical.
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    // Without a RectTransform there is nothing to size, and an unconstrained axis keeps the size
    // it has.
    if (!rt || mode == FitMode::Unconstrained) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis) : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

SK_REGISTER(ContentSizeFitter) {
    RegisterComponent<ContentSizeFitter, Behaviour>("ContentSizeFitter")
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
}

}  // namespace sk::ui
