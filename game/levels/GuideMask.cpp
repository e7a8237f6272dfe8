/*
 * Draws a dark sheet with a rectangular hole over a target control and decides which touches the
 * sheet keeps. LateUpdate watches the target and calls RefreshHole, which stores the hole's bounds
 * in the mask's local space; OnPopulateMesh builds the ring around those bounds. SetLerpSize
 * starts the Shrink sequence, which resizes the target and so moves the hole through the same
 * path. FinishShrink gives back the settings a shrink took, whether it ran out, was replaced or
 * was cut off by deactivation.
 */
#include "game/levels/GuideMask.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectTransformUtility.h"

namespace {

const sk::Color kClear{0.f, 0.f, 0.f, 0.f};
const sk::Color kDark{0.f, 0.f, 0.f, 0.7f};

}  // namespace

void GuideMask::Awake() {
    MaskableGraphic::Awake();
    _cacheTrans = sk::Handle<sk::Transform>(transform());
    // A mask authored without a target yet has no size to remember.
    if (sk::ui::RectTransform* target = _target.get()) _lastSizeDelta = target->sizeDelta();
}

void GuideMask::SetTarget(sk::ui::RectTransform* target) {
    _target = sk::Handle<sk::ui::RectTransform>(target);
    _canRefresh = true;
    RefreshHole();
}

void GuideMask::TakeTargetState() {
    sk::ui::RectTransform* target = _target.get();
    targetVersion_ = target ? target->version() : 0;
}

// Callers set _canRefresh first; a call without it does nothing, so one request gives one
// recalculation.
void GuideMask::RefreshHole() {
    if (!_canRefresh) return;
    _canRefresh = false;
    sk::ui::RectTransform* target = _target.get();
    sk::Transform* self = _cacheTrans.get();
    if (!target || !self) {
        // Two zero corners are the mark OnPopulateMesh reads as "no hole", and the sheet is then
        // drawn whole.
        _targetMin = _targetMax = sk::Vector3{};
        SetVerticesDirty();
        return;
    }
    sk::Vector3 corners[4];
    target->GetWorldCorners(corners);
    sk::Vector3 lo = self->InverseTransformPoint(corners[0]);
    sk::Vector3 hi = lo;
    // A target turned against the mask has slanted edges in its space, so the hole is the upright
    // box around all four corners.
    for (const sk::Vector3& c : corners) {
        const sk::Vector3 p = self->InverseTransformPoint(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    // Half of _expand goes on each side: with 10, a 100 by 40 box becomes a 110 by 50 hole.
    const sk::Vector3 grow{_expand / 2.f, _expand / 2.f, 0.f};
    lo = lo - grow;
    hi = hi + grow;
    if (!(lo == _targetMin) || !(hi == _targetMax)) {
        _targetMin = lo;
        _targetMax = hi;
        SetVerticesDirty();
    }
}

void GuideMask::LateUpdate() {
    sk::ui::RectTransform* target = _target.get();
    if (!target) return;
    const bool moved = target->version() != targetVersion_;
    // An empty _lastSizeDelta forces the first refresh and has to be tested before it is read.
    if (moved || !_lastSizeDelta || !(*_lastSizeDelta == target->sizeDelta())) {
        TakeTargetState();
        _lastSizeDelta = target->sizeDelta();
        _canRefresh = true;
        RefreshHole();
    }
}

// True keeps the touch on the mask, false lets it through. The test uses the target's own
// rectangle, without the _expand margin.
bool GuideMask::IsRaycastLocationValid(sk::Vector2 screenPoint, sk::Camera* eventCamera) {
    sk::ui::RectTransform* target = _target.get();
    if (_blockClick || !target) return true;
    return !sk::ui::RectTransformUtility::RectangleContainsScreenPoint(*target, screenPoint, eventCamera);
}

void GuideMask::OnPopulateMesh(sk::Mesh& mesh) {
    const sk::Vector3 zero{};
    sk::ui::RectTransform* rt = rectTransform();
    if ((_targetMin == zero && _targetMax == zero) || !rt) {
        MaskableGraphic::OnPopulateMesh(mesh);
        return;
    }
    const sk::Rect r = rt->rect();
    const float w = r.width, h = r.height;
    const sk::Vector2 p = rt->pivot();
    // Points 0 to 3 are the sheet's corners from top left clockwise, 4 to 7 the hole's in the same
    // order. An 800 by 600 sheet with its pivot at 0.5, 0.5 spans -400 to 400 and -300 to 300.
    const sk::Vector3 v[8] = {
        {-w * p.x, (1.f - p.y) * h, 0.f},        {(1.f - p.x) * w, (1.f - p.y) * h, 0.f},
        {(1.f - p.x) * w, -p.y * h, 0.f},        {-w * p.x, -p.y * h, 0.f},
        {_targetMin.x, _targetMax.y, 0.f},       {_targetMax.x, _targetMax.y, 0.f},
        {_targetMax.x, _targetMin.y, 0.f},       {_targetMin.x, _targetMin.y, 0.f},
    };
    for (const sk::Vector3& vertex : v) {
        mesh.vertices.push_back(vertex);
        mesh.uv.push_back({0.f, 0.f});
        mesh.colors.push_back(color);
    }
    // Two triangles fill each side of the ring, 4-0-1 and 4-1-5 the top one; none covers the box
    // 4-5-6-7, which leaves the hole open.
    for (std::uint32_t i : {4u, 0u, 1u, 4u, 1u, 5u, 5u, 1u, 2u, 5u, 2u, 6u, 6u, 2u, 3u, 6u, 3u, 7u, 7u, 3u, 0u, 7u, 0u, 4u})
        mesh.triangles.push_back(i);
}

void GuideMask::SetEventTriggerEnabled(bool enabled) {
    if (auto* trigger = sceneObject()->GetComponent<sk::ui::EventTrigger>()) trigger->SetEnabled(enabled);
}

void GuideMask::SetLerpSize(sk::Vector2 targetSize, float expand, bool blockClick, std::function<void(GuideMask*)> onLerpOver) {
    // A shrink cut short hands its settings back before the new one takes them.
    if (shrinking_) {
        // The old sequence stops first, so it cannot resize the target again after FinishShrink.
        // Its onLerpOver is not called.
        StopAllSequences();
        FinishShrink(shrinkEnd_);
    } else {
        StopAllSequences();
    }
    // This must come before Shrink, which saves _blockClick as the value to give back.
    _blockClick = blockClick;
    _targetSize = targetSize;
    // With a factor of 15, a 100 by 50 end size starts at 1500 by 750.
    if (sk::ui::RectTransform* target = _target.get()) target->setSizeDelta(targetSize * static_cast<float>(_lerpFactor));
    _expand = expand;
    StartSequence(Shrink(targetSize, std::move(onLerpOver)));
}

void GuideMask::FinishShrink(sk::Vector2 end) {
    shrinking_ = false;
    if (sk::ui::RectTransform* target = _target.get()) target->setSizeDelta(end);
    _blockClick = blockClickBefore_;
    SetEventTriggerEnabled(true);
}

// A coroutine: end and onLerpOver are taken by value so that they live on in its frame after the
// caller has returned.
sk::Sequence GuideMask::Shrink(sk::Vector2 end, std::function<void(GuideMask*)> onLerpOver) {
    blockClickBefore_ = _blockClick;
    shrinking_ = true;
    shrinkEnd_ = end;
    _blockClick = true;
    SetEventTriggerEnabled(false);
    const sk::Vector2 start = end * static_cast<float>(_lerpFactor);
    float d = 0.f;
    while (true) {
        // The size is applied before the exit test, so t = 1 is reached even when d overshoots. A
        // duration of 1 with steps of 0.25 gives t = 0, 0.25, 0.5, 0.75, 1; a duration of 0 goes
        // straight to 1 without waiting a frame.
        const float t = _lerpDuration > 0.f ? sk::Mathf::Clamp01(d / _lerpDuration) : 1.f;
        if (sk::ui::RectTransform* target = _target.get()) target->setSizeDelta(sk::Vector2::Lerp(start, end, t));
        color = sk::Color::Lerp(kClear, kDark, t);
        if (!(d < _lerpDuration)) break;
        co_await sk::NextFrame();
        d += sk::Time::deltaTime();
    }
    // Runs before the callback, which therefore sees the end size, the restored _blockClick and
    // shrinking_ already false.
    FinishShrink(end);
    if (onLerpOver) onLerpOver(this);
}

void GuideMask::OnDisable() {
    // Deactivated mid-shrink, the sequence is gone: never leave every touch blocked behind it.
    if (shrinking_ && !sceneObject()->activeInHierarchy()) FinishShrink(shrinkEnd_);
    MaskableGraphic::OnDisable();
}

SK_REGISTER(GuideMask) {
    sk::RegisterComponent<GuideMask, sk::ui::MaskableGraphic>("GuideMask")
        .Field("_target", &GuideMask::_target)
        .Field("_expand", &GuideMask::_expand)
        .Field("_lerpFactor", &GuideMask::_lerpFactor)
        .Field("_lerpDuration", &GuideMask::_lerpDuration)
        .Field("_targetSize", &GuideMask::_targetSize)
        .Field("_blockClick", &GuideMask::_blockClick);
}
