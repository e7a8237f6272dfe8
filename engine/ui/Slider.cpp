/*
 * Keeps a number within limits, draws it by moving the anchors of a fill and a handle, and sets it
 * from the pointer. Pointer events go through UpdateDrag, which turns a position into a 0..1
 * fraction, and on to Set, which clamps, stores, redraws and notifies. Changes to the public
 * limits or through setRawValue skip Set, so they redraw nothing by themselves.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace sk::ui {

float Slider::ClampValue(float v) const {
    // Sorting the limits lets minValue be the larger of the two.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

// Clamped on reading as well, so limits changed after the value was stored take effect at once
// while value_ keeps its number.
float Slider::value() const { return ClampValue(value_); }

float Slider::normalizedValue() const {
    if (Mathf::Approximately(minValue, maxValue)) return 0.f;
    return Mathf::InverseLerp(minValue, maxValue, value());
}

void Slider::setNormalizedValue(float v) { setValue(Mathf::Lerp(minValue, maxValue, v)); }

void Slider::Set(float v, bool sendCallback) {
    float nv = ClampValue(v);
    // Compares after clamping and rounding. With whole numbers on 0..10, dragging from 3.1 to 3.4
    // gives 3 both times, so there is no redraw and no callback.
    if (value_ == nv) return;
    value_ = nv;
    UpdateVisuals();
    if (sendCallback) onValueChanged.Invoke(nv);
}

void Slider::UpdateVisuals() {
    const float nv = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 amin{0.f, 0.f}, amax{1.f, 1.f};
        auto* image = fill->sceneObject()->GetComponent<Image>();
        if (image && image->type == Image::Type::Filled) {
            // A filled image shows the value by itself, so its anchors stay at the full 0..1 span.
            // Otherwise the anchors do it: 0.3 spans 0..0.3, or 0.7..1 when reversed.
            image->fillAmount = nv;
        } else if (reverse()) {
            (a == 0 ? amin.x : amin.y) = 1.f - nv;
        } else {
            (a == 0 ? amax.x : amax.y) = nv;
        }
        fill->setAnchorMin(amin);
        fill->setAnchorMax(amax);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 amin{0.f, 0.f}, amax{1.f, 1.f};
        float p = reverse() ? 1.f - nv : nv;
        (a == 0 ? amin.x : amin.y) = p;
        (a == 0 ? amax.x : amax.y) = p;
        handle->setAnchorMin(amin);
        handle->setAnchorMax(amax);
    }
}

void Slider::UpdateDrag(PointerEventData& e, bool useOffset) {
    RectTransform* handle = handleRect.get();
    RectTransform* fill = fillRect.get();
    // The handle's and fill's anchors are fractions of their parent, so measuring the pointer
    // along that parent gives the matching fraction directly.
    Transform* container = handle ? handle->parent() : (fill ? fill->parent() : nullptr);
    auto* area = dynamic_cast<RectTransform*>(container);
    if (!area) return;
    Rect r = area->rect();
    const int a = axis();
    float size = a == 0 ? r.width : r.height;
    if (size <= 0.f) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, e.position, e.pressEventCamera(), local)) return;
    if (useOffset) local -= offset_;
    // r.x and r.y are the rect's low edges. With r.x at -50, size 100 and local.x at -20, t is
    // 0.3, which reversed becomes 0.7.
    float t = a == 0 ? (local.x - r.x) / size : (local.y - r.y) / size;
    t = Mathf::Clamp01(t);
    setNormalizedValue(reverse() ? 1.f - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable()) return;
    Selectable::OnPointerDown(e);
    // A press beside the handle leaves this at zero, so the drag that follows tracks the pointer
    // itself and not a grip from an earlier press.
    offset_ = {};
    RectTransform* handle = handleRect.get();
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(*handle, e.position, e.enterEventCamera())) {
        // Grabbing the handle keeps it where it was taken.
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, e.position, e.pressEventCamera(), local))
            offset_ = local;
    } else {
        UpdateDrag(e, false);
    }
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable()) return;
    UpdateDrag(e, true);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings the stored value within the limits without firing onValueChanged.
    value_ = ClampValue(value_);
    UpdateVisuals();
}

void Slider::Start() { UpdateVisuals(); }

SK_REGISTER(Slider) {
    // The value goes in raw, so it is neither clamped against limits that may still change nor
    // announced to listeners.
    RegisterComponent<Slider, Selectable>("Slider")
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Property("value", &Slider::rawValue, &Slider::setRawValue)
        .Field("onValueChanged", &Slider::onValueChanged);
}

}  // namespace sk::ui
