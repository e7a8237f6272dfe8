/*
 * Draws a dragged piece into the first spot it comes near, and ends the mode with that spot's key
 * once it has settled. The drag handlers only move the piece and set b_IsDrag; Update does the
 * rest. It picks the spot, takes the piece from the finger and eases it in, or eases a released
 * piece with no spot back to defaultPos. Each move goes through UpdatePosition, so the axis locks
 * hold for dragging, settling and returning alike.
 */
#include "game/levels/GModeDragMove.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEventData.h"
#include "game/core/TUtility.h"
#include "game/levels/DragPointer.h"
#include "game/sound/Common.h"

namespace {

// Easing covers a fraction of the remaining way per frame and may never land exactly, so arrival
// needs a tolerance.
constexpr float kSettleDistance = 0.1f;

}  // namespace

// Checks the index at each call, since the spot list may have changed since selected_ was set; a
// spot without a target counts as none.
const DragPosition* GModeDragMove::selectTaget() const {
    if (selected_ < 0 || selected_ >= static_cast<int>(m_TargetPosition.size())) return nullptr;
    const DragPosition& spot = m_TargetPosition[static_cast<std::size_t>(selected_)];
    return spot.target ? &spot : nullptr;
}

bool GModeDragMove::IsFinish() const {
    if (b_IsDrag) return false;
    const DragPosition* spot = selectTaget();
    // With LockY, a resting y of 1 and a spot at (3, 1.5), the goal is (3, 1): a piece at (2.95,
    // 1) is 0.05 away and done, though it stays 0.5 from the spot itself.
    if (!spot) return false;
    // Measured to where the locks let the piece go: a spot off a locked axis is still reachable.
    return DragPointer::PlanarDistance(transform()->position(), Locked(spot->target->position())) < kSettleDistance;
}

void GModeDragMove::Begin(FinishCallback onFinish) {
    GModeBase::Begin(std::move(onFinish));
    // A capture left from an earlier run would keep the spot search going without a drag.
    b_IsLerpTo = false;
}

void GModeDragMove::Awake() {
    if (StartDisable) SetEnabled(false);
    defaultPos = transform()->position();
}

void GModeDragMove::Update() {
    if (m_TargetPosition.empty()) return;
    sk::Transform* self = transform();
    // The share of the remaining way to cover in this frame, capped at 1 so that a slow frame
    // lands on the goal, not beyond it.
    const float t = std::min(1.f, sk::Time::deltaTime() * LerpSpeed);

    if (b_IsDrag || b_IsLerpTo) {
        // Chosen afresh each frame: list order decides between overlapping spots, not which is
        // nearer.
        selected_ = -1;
        const sk::Vector3 pos = self->position();
        for (std::size_t i = 0; i < m_TargetPosition.size(); ++i) {
            const DragPosition& spot = m_TargetPosition[i];
            if (spot.target && DragPointer::PlanarDistance(pos, spot.target->position()) <= m_DistanceClose) {
                selected_ = static_cast<int>(i);
                break;
            }
        }
        if (const DragPosition* spot = selectTaget()) {
            // The spot takes the piece out of the finger.
            b_IsDrag = false;
            b_IsLerpTo = true;
            UpdatePosition(sk::Vector3::Lerp(pos, spot->target->position(), t));
            // This can succeed only because b_IsDrag was cleared above; IsFinish refuses a piece
            // still held.
            if (IsFinish()) {
                TUtility::Vibrate(2);
                std::string key = spot->key;  // End may run content that edits the spot list
                End(std::move(key));
            }
        }
    }
    if (b_IsDrag) return;
    // Looked up again, as End may have changed the list. A piece still close to its spot must not
    // be pulled home in the same frame.
    if (const DragPosition* spot = selectTaget();
        spot && DragPointer::PlanarDistance(self->position(), spot->target->position()) <= m_DistanceClose)
        return;
    UpdatePosition(sk::Vector3::Lerp(self->position(), defaultPos, t));
}

void GModeDragMove::OnBeginDrag(sk::PointerEventData& e) {
    sk::Vector3 world;
    if (!DragPointer::WorldPoint(e, world)) return;
    b_IsDrag = true;
    worldPos = world;
    deltaDir = transform()->position() - worldPos;
    DragPointer::Grabbed();
}

void GModeDragMove::OnDrag(sk::PointerEventData& e) {
    // After a spot has captured the piece, the rest of the same finger movement is ignored until a
    // new grab.
    if (!b_IsDrag) return;
    if (!DragPointer::WorldPoint(e, worldPos)) return;
    UpdatePosition(worldPos + deltaDir);
}

void GModeDragMove::OnEndDrag(sk::PointerEventData&) { b_IsDrag = false; }

sk::Vector3 GModeDragMove::Locked(sk::Vector3 pos) const {
    if (LockX) pos.x = defaultPos.x;
    if (LockY) pos.y = defaultPos.y;
    return pos;
}

void GModeDragMove::UpdatePosition(sk::Vector3 pos) { transform()->setPosition(Locked(pos)); }

SK_REGISTER(GModeDragMove) {
    sk::RegisterRecord<DragPosition>("DragPosition")
        .Field("target", &DragPosition::target)
        .Field("key", &DragPosition::key);
    sk::RegisterComponent<GModeDragMove, GModeBase>("GModeDragMove")
        .Field("m_TargetPosition", &GModeDragMove::m_TargetPosition)
        .Field("m_DistanceClose", &GModeDragMove::m_DistanceClose)
        .Field("LerpSpeed", &GModeDragMove::LerpSpeed)
        .Field("LockX", &GModeDragMove::LockX)
        .Field("LockY", &GModeDragMove::LockY)
        .Field("StartDisable", &GModeDragMove::StartDisable)
        .Field("defaultPos", &GModeDragMove::defaultPos)
        .Field("deltaDir", &GModeDragMove::deltaDir)
        .Field("worldPos", &GModeDragMove::worldPos)
        .Field("b_IsDrag", &GModeDragMove::b_IsDrag)
        .Field("b_IsLerpTo", &GModeDragMove::b_IsLerpTo);
}
