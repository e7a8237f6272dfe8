/*
 * Moves the content rect in answer to drags, wheel events and code, and works out how far it has
 * left the view uncovered. The methods share two cached boxes in the view's local space, so
 * UpdateBounds must run after a move and before CalculateOffset. Drag and wheel handlers place the
 * content at once; LateUpdate then adds glide or spring, measures the drag's velocity and fires
 * onValueChanged when the position or the boxes differ from the last report.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/FieldCodec.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace sk::ui {
namespace {

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
// Also the overload that temporaries such as contentBounds_.size() bind to; the reference version
// above can't take them.
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// A critically damped spring step towards target; the caller keeps velocity between calls.
// deltaTime is a divisor below and must be above zero, which LateUpdate checks first.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * deltaTime;
    float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Holds when the step went past the target, seen from the side it started on. Snapping there
    // prevents an overshoot and leaves the velocity at 0.
    if ((target - current > 0.f) == (out > target)) {
        out = target;
        velocity = (out - target) / deltaTime;
    }
    return out;
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

// Turns a pull past the edge into a smaller visible stretch that nears viewSize but never reaches
// it. With over 100 and viewSize 200, 100 * 0.55 / 200 is 0.275, and (1 - 1 / 1.275) * 200 gives
// about 43. The sign of over is kept.
float ScrollRect::RubberDelta(float over, float viewSize) {
    if (viewSize <= 0.f) return 0.f;
    return (1.f - (1.f / ((std::fabs(over) * 0.55f / viewSize) + 1.f))) * viewSize * (over < 0.f ? -1.f : 1.f);
}

// Passes the corners through world space, so a scaled or rotated content still yields an upright
// box in the view's own coordinates. Without content or view the box is empty.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* c = content.get();
    RectTransform* v = viewRect();
    if (!c || !v) return {};
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    Matrix4x4 toView = v->worldToLocalMatrix();
    Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (auto& p : corners) {
        Vector3 q = toView.MultiplyPoint(p);
        b.min = {std::min(b.min.x, q.x), std::min(b.min.y, q.y)};
        b.max = {std::max(b.max.x, q.x), std::max(b.max.y, q.y)};
    }
    return b;
}

void ScrollRect::UpdateBounds() {
    RectTransform* v = viewRect();
    if (!v) return;
    Rect vr = v->rect();
    viewBounds_ = {{vr.xMin(), vr.yMin()}, {vr.xMax(), vr.yMax()}};
    contentBounds_ = ContentBounds();
    RectTransform* c = content.get();
    if (!c) return;
    // Content smaller than the view counts as the view's size, placed by its pivot.
    Vector2 size = contentBounds_.size();
    Vector2 centre = (contentBounds_.min + contentBounds_.max) * 0.5f;
    Vector2 pivot = c->pivot();
    Vector2 excess = viewBounds_.size() - size;
    for (int a = 0; a < 2; ++a) {
        if (At(excess, a) > 0.f) {
            // Widens the box away from the pivot. For a view of 0..100 and content at 0..40 with
            // pivot 0, the excess is 60, the centre moves from 20 to 50 and the box becomes
            // 0..100, so the left edge stays put.
            At(centre, a) -= At(excess, a) * (At(pivot, a) - 0.5f);
            At(size, a) = At(viewBounds_.size(), a);
        }
    }
    contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
}

// Gives the correction that would make the content cover the view again after a move by delta;
// nothing is moved here. With the view at 0..100, content at 0..300 and delta.x 20, the left edge
// would stand at 20, so offset.x is -20. Gaps up to 0.001 count as none, which keeps rounding
// noise from waking the spring.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 min = contentBounds_.min, max = contentBounds_.max;
    if (horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        float maxOffset = viewBounds_.max.x - max.x;
        float minOffset = viewBounds_.min.x - min.x;
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical) {
        min.y += delta.y;
        max.y += delta.y;
        float maxOffset = viewBounds_.max.y - max.y;
        float minOffset = viewBounds_.min.y - min.y;
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    Vector2 now = c->anchoredPosition();
    // An axis that is switched off keeps its present coordinate, so callers may pass a full
    // position without checking the flags.
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (!(position == now)) {
        c->setAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content) return;
    UpdateBounds();
    RectTransform* v = viewRect();
    pointerStartLocal_ = {};
    if (v) RectTransformUtility::ScreenPointToLocalPointInRectangle(*v, e.position, e.pressEventCamera(), pointerStartLocal_);
    // OnDrag measures from this pair of starting points rather than adding up steps, so rounding
    // and edge corrections don't pile up during a drag.
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    dragging_ = false;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content) return;
    RectTransform* v = viewRect();
    Vector2 local;
    if (!v || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*v, e.position, e.pressEventCamera(), local)) return;
    UpdateBounds();
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    // CalculateOffset expects a move relative to the cached box, hence the difference from the
    // current position and not from the drag's start.
    Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        // The full correction was added above, which puts the content at the edge; taking off the
        // damped part lets it stretch beyond.
        if (offset.x != 0.f) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0.f) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    UpdateBounds();
    Vector2 delta = e.scrollDelta;
    delta.y *= -1.f;  // the wheel turned away shows what is above: the content moves down
    if (vertical && !horizontal) {
        // A list with one axis takes whichever wheel direction is stronger, so a sideways wheel
        // can still scroll a vertical list.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.f;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.f;
    }
    if (e.IsScrolling()) scrolling_ = true;
    Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
    // Only clamped content is corrected here; elastic content may pass the edge and is pulled back
    // by LateUpdate.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    if (dt > 0.f && !dragging_ && (!(offset == Vector2{}) || !(velocity_ == Vector2{}))) {
        Vector2 position = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && At(offset, a) != 0.f) {
                float speed = At(velocity_, a);
                // A wheel event since the last LateUpdate triples the smoothing time, so the
                // spring resists continued scrolling less.
                float smoothTime = scrolling_ ? elasticity * 3.f : elasticity;
                At(position, a) = SmoothDamp(At(c->anchoredPosition(), a), At(c->anchoredPosition(), a) + At(offset, a), speed,
                                             smoothTime, dt);
                if (std::fabs(speed) < 1.f) speed = 0.f;
                At(velocity_, a) = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the decay independent of the frame rate. At the
                // default 0.135, a speed of 1000 drops to about 961 after 0.02 seconds and to 135
                // after a full second; below 1 it is cut to 0.
                At(velocity_, a) *= std::pow(decelerationRate, dt);
                if (std::fabs(At(velocity_, a)) < 1.f) At(velocity_, a) = 0.f;
                At(position, a) += At(velocity_, a) * dt;
            } else {
                At(velocity_, a) = 0.f;
            }
        }
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0.f) {
        // Must run before prevPosition_ is renewed below. Blending in a share of dt * 10 evens out
        // jerky frames, and holding the pointer still feeds in zeros, so a pause before release
        // weakens the glide.
        Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
        velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10.f);
    }
    if (!(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
        !(c->anchoredPosition() == prevPosition_)) {
        onValueChanged.Invoke(normalizedPosition());
        // Stored after the listeners ran, so a move they make through setNormalizedPosition isn't
        // reported again next frame.
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
        prevPosition_ = c->anchoredPosition();
    }
    scrolling_ = false;
}

float ScrollRect::horizontalNormalizedPosition() {
    UpdateBounds();
    float cs = contentBounds_.size().x, vs = viewBounds_.size().x;
    if (cs <= vs || Mathf::Approximately(cs, vs)) return viewBounds_.min.x > contentBounds_.min.x ? 1.f : 0.f;
    // With the view at 0..100 and content at -50..250, 50 of the 200 hidden units lie to the left,
    // giving 0.25. The branch above keeps the divisor from being zero.
    return (viewBounds_.min.x - contentBounds_.min.x) / (cs - vs);
}

float ScrollRect::verticalNormalizedPosition() {
    UpdateBounds();
    float cs = contentBounds_.size().y, vs = viewBounds_.size().y;
    if (cs <= vs || Mathf::Approximately(cs, vs)) return viewBounds_.min.y > contentBounds_.min.y ? 1.f : 0.f;
    return (viewBounds_.min.y - contentBounds_.min.y) / (cs - vs);
}

Vector2 ScrollRect::normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }

void ScrollRect::setNormalizedPosition(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

// Inverts the getters: for value 0.25 and 200 hidden units the content's low edge belongs 50 below
// the view's, and the local position shifts by what is missing. The axis also loses its velocity,
// or a running glide would carry the content off again.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    float hidden = At(contentBounds_.size(), axis) - At(viewBounds_.size(), axis);
    float boundsMin = At(viewBounds_.min, axis) - value * hidden;
    Vector3 local = c->localPosition();
    float current = axis == 0 ? local.x : local.y;
    float wanted = current + boundsMin - At(contentBounds_.min, axis);
    if (std::fabs(current - wanted) > 0.01f) {
        (axis == 0 ? local.x : local.y) = wanted;
        c->setLocalPosition(local);
        At(velocity_, axis) = 0.f;
        UpdateBounds();
    }
}

void ScrollRect::OnEnable() {
    // Changes are reported from here on.
    UpdateBounds();
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    // LateUpdate also derives the drag velocity from this position, so an old one would read as a
    // sudden jump.
    prevPosition_ = content ? content->anchoredPosition() : Vector2{};
}

void ScrollRect::OnDisable() {
    // A drag cut off here stays ended: OnDrag ignores further events until a new OnBeginDrag.
    dragging_ = false;
    scrolling_ = false;
    velocity_ = {};
}

SK_REGISTER(ScrollRect) {
    RegisterComponent<ScrollRect, Behaviour>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .Field("viewport", &ScrollRect::viewport)
        .Field("onValueChanged", &ScrollRect::onValueChanged);
}

}  // namespace sk::ui
