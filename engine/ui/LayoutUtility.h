#pragma once
#include "engine/ui/LayoutInterfaces.h"

namespace sk::ui {

class RectTransform;

// The sizes layout groups and size fitters work with, read from the enabled layout elements of an
// object (the highest priority that sets a value wins; among equals the largest value).
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);  // at least the min size
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    static float GetMinWidth(const RectTransform& r) { return GetMinSize(r, 0); }
    static float GetPreferredWidth(const RectTransform& r) { return GetPreferredSize(r, 0); }
    static float GetMinHeight(const RectTransform& r) { return GetMinSize(r, 1); }
    static float GetPreferredHeight(const RectTransform& r) { return GetPreferredSize(r, 1); }

    template <typename F>
    static float GetLayoutProperty(const RectTransform& rect, F&& property, float defaultValue);

private:
    static void ForEachElement(const RectTransform& rect, void (*fn)(ILayoutElement&, void*), void* ctx);
};

template <typename F>
float LayoutUtility::GetLayoutProperty(const RectTransform& rect, F&& property, float defaultValue) {
    struct Acc {
        F* property;
        float value;
        int priority;
    } acc{&property, defaultValue, -2147483647 - 1};
    ForEachElement(
        rect,
        [](ILayoutElement& e, void* p) {
            auto* a = static_cast<Acc*>(p);
            float v = (*a->property)(e);
            if (v < 0.f) return;
            int prio = e.layoutPriority();
            if (prio > a->priority) {
                a->priority = prio;
                a->value = v;
            } else if (prio == a->priority && v > a->value) {
                a->value = v;
            }
        },
        &acc);
    return acc.value;
}

}  // namespace sk::ui
