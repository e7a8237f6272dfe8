#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace sk::ui {

void LayoutUtility::ForEachElement(const RectTransform& rect, void (*fn)(ILayoutElement&, void*), void* ctx) {
    for (Component* c : rect.sceneObject()->GetComponents<Component>()) {
        auto* e = dynamic_cast<ILayoutElement*>(c);
        if (e && c->isActiveAndEnabled()) fn(*e, ctx);
    }
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? GetLayoutProperty(rect, [](ILayoutElement& e) { return e.minWidth(); }, 0.f)
                     : GetLayoutProperty(rect, [](ILayoutElement& e) { return e.minHeight(); }, 0.f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    if (axis == 0)
        return std::max(GetLayoutProperty(rect, [](ILayoutElement& e) { return e.minWidth(); }, 0.f),
                        GetLayoutProperty(rect, [](ILayoutElement& e) { return e.preferredWidth(); }, 0.f));
    return std::max(GetLayoutProperty(rect, [](ILayoutElement& e) { return e.minHeight(); }, 0.f),
                    GetLayoutProperty(rect, [](ILayoutElement& e) { return e.preferredHeight(); }, 0.f));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? GetLayoutProperty(rect, [](ILayoutElement& e) { return e.flexibleWidth(); }, 0.f)
                     : GetLayoutProperty(rect, [](ILayoutElement& e) { return e.flexibleHeight(); }, 0.f);
}

}  // namespace sk::ui
