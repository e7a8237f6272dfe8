/*
 * Lets a piece be dragged and, on release, either ends the mode or brings the piece back. Awake
 * records the resting place, which the distance test, the return and the axis locks all use. The
 * drag handlers move the piece with the finger, and Update takes over once it is let go.
 */
#include "game/levels/GModeDragAway.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEventData.h"
#include "game/core/TUtility.h"
#include "game/levels/DragPointer.h"
#include "game/sound/Common.h"

bool GModeDragAway::IsFinish() const {
    // Distance does not count while the finger holds the piece; it must be released at
    // m_DistanceAway or farther.
    if (b_IsDrag || !defaultPos) return false;
    return DragPointer::PlanarDistance(transform()->position(), *defaultPos) >= m_DistanceAway;
}

void GModeDragAway::Awake() {
    if (StartDisable) SetEnabled(false);
    defaultPos = transform()->position();
}

void GModeDragAway::Update() {
    if (b_IsDrag || !defaultPos || IsFinish()) return;
    // At LerpSpeed 10, a 0.02 s frame covers 0.2 of the remaining way; the cap keeps a long frame
    // from overshooting.
    float t = std::min(1.f, sk::Time::deltaTime() * LerpSpeed);
    UpdatePosition(sk::Vector3::Lerp(transform()->position(), *defaultPos, t));
}

void GModeDragAway::OnBeginDrag(sk::PointerEventData& e) {
    sk::Vector3 world;
    if (!DragPointer::WorldPoint(e, world)) return;
    b_IsDrag = true;
    worldPos = world;
    // Keeps the grip: a piece at x 3 grabbed at 2.5 stands at 4.5 when the finger reaches 4.
    deltaDir = transform()->position() - worldPos;
    DragPointer::Grabbed();
}

void GModeDragAway::OnDrag(sk::PointerEventData& e) {
    if (!b_IsDrag) return;
    if (!DragPointer::WorldPoint(e, worldPos)) return;
    UpdatePosition(worldPos + deltaDir);
}

void GModeDragAway::OnEndDrag(sk::PointerEventData&) {
    // Cleared first, because IsFinish is false during a drag.
    b_IsDrag = false;
    if (IsFinish()) {
        TUtility::Vibrate(2);
        End("");
    }
}

void GModeDragAway::UpdatePosition(sk::Vector3 pos) {
    if (defaultPos) {
        if (LockX) pos.x = defaultPos->x;
        if (LockY) pos.y = defaultPos->y;
    }
    transform()->setPosition(pos);
}

SK_REGISTER(GModeDragAway) {
    sk::RegisterComponent<GModeDragAway, GModeBase>("GModeDragAway")
        .Field("m_DistanceAway", &GModeDragAway::m_DistanceAway)
        .Field("LerpSpeed", &GModeDragAway::LerpSpeed)
        .Field("LockX", &GModeDragAway::LockX)
        .Field("LockY", &GModeDragAway::LockY)
        .Field("StartDisable", &GModeDragAway::StartDisable)
        .Field("defaultPos", &GModeDragAway::defaultPos)
        .Field("deltaDir", &GModeDragAway::deltaDir)
        .Field("worldPos", &GModeDragAway::worldPos)
        .Field("b_IsDrag", &GModeDragAway::b_IsDrag);
}
