#include "engine/ui/LayoutGroup.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/ComponentRoles.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace sk::ui {

RectTransform* LayoutGroup::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void LayoutGroup::OnEnable() { LayoutRebuilder::Register(this); }
void LayoutGroup::OnDisable() { LayoutRebuilder::Unregister(this); }

void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    for (Transform* t : transform()->children()) {
        SceneObject* o = t->sceneObject();
        auto* rt = RectTransform::Of(o);
        if (!rt || !o->activeSelf()) continue;  // the group itself is active
        bool ignored = false;
        for (const auto& up : o->components())
            if (up && (RolesOf(*up) & kRoleLayoutIgnorer) && up->enabled() &&
                dynamic_cast<ILayoutIgnorer*>(up.get())->ignoreLayout())
                ignored = true;
        if (!ignored) rectChildren_.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    (axis == 0 ? totalMin_.x : totalMin_.y) = totalMin;
    (axis == 0 ? totalPreferred_.x : totalPreferred_.y) = totalPreferred;
    (axis == 0 ? totalFlexible_.x : totalFlexible_.y) = totalFlexible;
}

float LayoutGroup::RectSize(int axis) const {
    RectTransform* rt = rectTransform();
    if (!rt) return 0.f;
    Rect r = rt->rect();
    return axis == 0 ? r.width : r.height;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    float surplus = RectSize(axis) - required;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float scaleFactor) {
    if (!rect) return;
    rect->setAnchorMin({0.f, 1.f});
    rect->setAnchorMax({0.f, 1.f});
    Vector2 ap = rect->anchoredPosition();
    Vector2 sd = rect->sizeDelta();
    Vector2 pv = rect->pivot();
    if (axis == 0) ap.x = pos + sd.x * pv.x * scaleFactor;
    else ap.y = -pos - sd.y * (1.f - pv.y) * scaleFactor;
    rect->setAnchoredPosition(ap);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size, float scaleFactor) {
    if (!rect) return;
    rect->setAnchorMin({0.f, 1.f});
    rect->setAnchorMax({0.f, 1.f});
    Vector2 sd = rect->sizeDelta();
    (axis == 0 ? sd.x : sd.y) = size;
    rect->setSizeDelta(sd);
    Vector2 ap = rect->anchoredPosition();
    Vector2 pv = rect->pivot();
    if (axis == 0) ap.x = pos + size * pv.x * scaleFactor;
    else ap.y = -pos - size * (1.f - pv.y) * scaleFactor;
    rect->setAnchoredPosition(ap);
}

SK_REGISTER(LayoutGroup) {
    RegisterRecord<RectOffset>("RectOffset")
        .Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
    RegisterComponent<LayoutGroup, Behaviour>("LayoutGroup")
        .Field("padding", &LayoutGroup::padding)
        .Field("childAlignment", &LayoutGroup::childAlignment);
}

}  // namespace sk::ui
