/*
 * Update reads the first two touches, turns the change in their distance into a change of scale,
 * and lets CheckScale judge the result when one of them lifts. The comparison needs the same two
 * fingers in consecutive frames, so both old touches and oldTouchFrame_ are stored together.
 * b_IsLerp runs the spring back to the scale captured in Awake until a new pinch starts.
 */
#include "game/levels/GModeDragScale.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {

bool Ended(const sk::Touch& t) { return t.phase == sk::TouchPhase::Ended || t.phase == sk::TouchPhase::Canceled; }

}  // namespace

void GModeDragScale::Awake() {
    m_DefaultScale = transform()->localScale();
    SetEnabled(false);
}

void GModeDragScale::Update() {
    sk::Transform* self = transform();
    // Runs before the touch count is tested, because the spring back has to work with no fingers
    // down. At 0.02 s and speed 10 it covers 0.2 of the gap, so 1.4 becomes 1.32 on the way to 1.
    if (b_IsLerp)
        self->setLocalScale(sk::Vector3::Lerp(self->localScale(), m_DefaultScale, std::min(1.f, sk::Time::deltaTime() * m_LerpSpeed)));
    if (sk::Input::touchCount() < 2) return;
    newTouch1 = sk::Input::GetTouch(0);
    newTouch2 = sk::Input::GetTouch(1);

    // Old touches from an earlier pinch, or of other fingers (a third finger moved up to second
    // place), would make the piece jump: such a frame starts the pinch afresh.
    const std::int64_t frame = sk::Time::frameCount();
    const bool stale = oldTouchFrame_ + 1 != frame || newTouch1.fingerId != oldTouch1.fingerId ||
                       newTouch2.fingerId != oldTouch2.fingerId;
    // A stale pair with a lifted finger does not start a pinch: it falls through, skips the
    // scaling and can still close an open drag below.
    if (newTouch2.phase == sk::TouchPhase::Began || (stale && !Ended(newTouch1) && !Ended(newTouch2))) {
        oldTouch1 = newTouch1;
        oldTouch2 = newTouch2;
        oldTouchFrame_ = frame;
        b_IsDrag = true;
        b_IsLerp = false;
        return;
    }
    if (!stale) {
        float oldSpread = sk::Vector2::Distance(oldTouch1.position, oldTouch2.position);
        float newSpread = sk::Vector2::Distance(newTouch1.position, newTouch2.position);
        // A spread growing from 300 to 400 pixels with a multiplier of 5 gives 100 / 500 = 0.2, so
        // a scale of 1 becomes 1.2.
        float grow = (newSpread - oldSpread) / (m_ScaleMultiply * 100.f);
        sk::Vector3 s = self->localScale();
        s.x = sk::Mathf::Clamp(s.x + grow, m_ScaleMin, m_ScaleMax);
        s.y = sk::Mathf::Clamp(s.y + grow, m_ScaleMin, m_ScaleMax);
        s.z = sk::Mathf::Clamp(s.z + grow, m_ScaleMin, m_ScaleMax);
        self->setLocalScale(s);
    }
    oldTouch1 = newTouch1;
    oldTouch2 = newTouch2;
    oldTouchFrame_ = frame;
    if (b_IsDrag && (Ended(newTouch1) || Ended(newTouch2))) {
        b_IsDrag = false;
        CheckScale();
    }
}

void GModeDragScale::CheckScale() {
    float x = transform()->localScale().x;
    // Only x is compared, and strictly: a scale exactly on a threshold springs back. Each
    // threshold has to lie inside m_ScaleMin to m_ScaleMax for a pinch to reach its key.
    if (x > m_BiggerScale) End(m_BiggerKey);
    else if (x < m_SmallerScale) End(m_SmallerKey);
    else b_IsLerp = true;
}

SK_REGISTER(GModeDragScale) {
    sk::RegisterComponent<GModeDragScale, GModeBase>("GModeDragScale")
        .Field("m_ScaleMultiply", &GModeDragScale::m_ScaleMultiply)
        .Field("m_LerpSpeed", &GModeDragScale::m_LerpSpeed)
        .Field("m_ScaleMax", &GModeDragScale::m_ScaleMax)
        .Field("m_ScaleMin", &GModeDragScale::m_ScaleMin)
        .Field("m_BiggerScale", &GModeDragScale::m_BiggerScale)
        .Field("m_BiggerKey", &GModeDragScale::m_BiggerKey)
        .Field("m_SmallerScale", &GModeDragScale::m_SmallerScale)
        .Field("m_SmallerKey", &GModeDragScale::m_SmallerKey)
        .Field("b_IsDrag", &GModeDragScale::b_IsDrag)
        .Field("b_IsLerp", &GModeDragScale::b_IsLerp)
        .Field("m_DefaultScale", &GModeDragScale::m_DefaultScale);
}
