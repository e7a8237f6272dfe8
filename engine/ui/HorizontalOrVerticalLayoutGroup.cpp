/*
 * Measures and places children in a single line, for rows and columns alike. CalcAlongAxis sums or
 * maximises the children's sizes and stores the totals; SetChildrenAlongAxis reads those totals
 * back to share out the real size, so for a given axis it must run after the calculation. Both get
 * their figures from GetChildSizes, which keeps measuring and placing in agreement. The axis
 * argument is 0 for width and 1 for height, and isVertical tells a column from a row.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace sk::ui {
namespace {
float ScaleOn(const RectTransform* r, int axis) { return axis == 0 ? r->localScale().x : r->localScale().y; }
}  // namespace

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize,
                                                    bool childForceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    // A child whose size is not controlled counts with its present size as both minimum and
    // preferred, so it neither shrinks nor grows.
    if (!controlSize) {
        min = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
        preferred = min;
        flexible = 0.f;
    } else {
        min = LayoutUtility::GetMinSize(*child, axis);
        preferred = LayoutUtility::GetPreferredSize(*child, axis);
        flexible = LayoutUtility::GetFlexibleSize(*child, axis);
    }
    // Raises the share to at least 1 but keeps a larger one: 0 becomes 1, 3 stays 3.
    if (childForceExpand) flexible = std::max(flexible, 1.f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.f;
    // True when the axis runs across the line: height for a row, width for a column. There
    // children overlap in extent, so the largest counts; along the line they add up.
    bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : rectChildren_) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (useScale) {
            float s = ScaleOn(child, axis);
            min *= s, preferred *= s, flexible *= s;
        }
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop added a gap after each child, the last included. Two children of 50 with spacing 5
    // and padding 10 give 10 + 55 + 55 - 5 = 115. An empty group has no gap to take back.
    if (!alongOtherAxis && !rectChildren_.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // Keeps preferred from falling below minimum, which the interpolation in SetChildrenAlongAxis
    // relies on.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    float size = RectSize(axis);
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignmentOnAxis = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical ^ (axis == 1);
    const int n = static_cast<int>(rectChildren_.size());
    // Reversing changes only which child takes the next slot; positions still run from the start.
    // With 3 children, slot 0 goes to child 2.
    auto childAt = [&](int i) { return rectChildren_[static_cast<std::size_t>(reverseArrangement ? n - 1 - i : i)]; };
    if (alongOtherAxis) {
        float innerSize = size - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
        for (int i = 0; i < n; ++i) {
            RectTransform* child = childAt(i);
            float min, preferred, flexible;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            float scale = useScale ? ScaleOn(child, axis) : 1.f;
            // A flexible child may fill the inner size, others stop at their preferred size: with
            // 200 available and 80 preferred, the result is 200 if flexible and 80 if not.
            float requiredSpace = Mathf::Clamp(innerSize, min, flexible > 0.f ? size : preferred);
            float startOffset = GetStartOffset(axis, requiredSpace * scale);
            if (controlSize) {
                SetChildAlongAxis(child, axis, startOffset, requiredSpace, scale);
            } else {
                float current = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
                // The child keeps its size and is aligned within its slot: a child of 80 in a slot
                // of 200 at alignment 0.5 moves by 60.
                float offsetInCell = (requiredSpace - current) * alignmentOnAxis;
                SetChildAlongAxis(child, axis, startOffset + offsetInCell, scale);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float itemFlexibleMultiplier = 0.f;
    float surplus = size - GetTotalPreferredSize(axis);
    // Room beyond the preferred total goes to flexible children, or, if there are none, shifts the
    // whole line by the alignment. With size 500, preferred 300 and a flexible total of 4, each
    // flexible unit is worth 50.
    if (surplus > 0.f) {
        if (GetTotalFlexibleSize(axis) == 0.f)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) -
                                           static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical()));
        else if (GetTotalFlexibleSize(axis) > 0.f)
            itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    float minMaxLerp = 0.f;
    // Tells how far children grow from minimum to preferred: totals of 100 and 300 in a size of
    // 200 give 0.5. Below the minimum total it stays 0, so children keep their minimum and run
    // past the edge. Equal totals are left out because they would divide by zero.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (int i = 0; i < n; ++i) {
        RectTransform* child = childAt(i);
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        float scale = useScale ? ScaleOn(child, axis) : 1.f;
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize, scale);
        } else {
            float current = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
            float offsetInCell = (childSize - current) * alignmentOnAxis;
            SetChildAlongAxis(child, axis, pos + offsetInCell, scale);
        }
        // Advances by the scaled size, as the totals were measured with scale too; childSize
        // itself stays unscaled for the child's rectangle.
        pos += childSize * scale + spacing;
    }
}

SK_REGISTER(HorizontalOrVerticalLayoutGroup) {
    using G = HorizontalOrVerticalLayoutGroup;
    RegisterComponent<G, LayoutGroup>("HorizontalOrVerticalLayoutGroup")
        .Field("spacing", &G::spacing)
        .Field("childForceExpandWidth", &G::childForceExpandWidth)
        .Field("childForceExpandHeight", &G::childForceExpandHeight)
        .Field("childControlWidth", &G::childControlWidth)
        .Field("childControlHeight", &G::childControlHeight)
        .Field("childScaleWidth", &G::childScaleWidth)
        .Field("childScaleHeight", &G::childScaleHeight)
        .Field("reverseArrangement", &G::reverseArrangement);
}

}  // namespace sk::ui
