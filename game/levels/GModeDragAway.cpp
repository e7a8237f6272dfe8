#include "game/levels/GModeDragAway.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEventData.h"
#include "game/core/TUtility.h"
#include "game/sound/Common.h"

namespace {

float PlanarDistance(sk::Vector3 a, sk::Vector3 b) { return sk::Vector2::Distance({a.x, a.y}, {b.x, b.y}); }

// Without a main camera there is no world point under the finger.
bool PointerWorld(const sk::PointerEventData& e, sk::Vector3& out) {
    sk::Camera* camera = sk::Camera::main();
    if (!camera) return false;
    out = camera->ScreenToWorldPoint({e.position.x, e.position.y, 0.f});
    return true;
}

}  // namespace

bool GModeDragAway::IsFinish() const {
    if (b_IsDrag || !defaultPos) return false;
    return PlanarDistance(transform()->position(), *defaultPos) >= m_DistanceAway;
}

void GModeDragAway::Awake() {
    if (StartDisable) SetEnabled(false);
    defaultPos = transform()->position();
}

void GModeDragAway::Update() {
    if (b_IsDrag || !defaultPos || IsFinish()) return;
    float t = std::min(1.f, sk::Time::deltaTime() * LerpSpeed);
    UpdatePosition(sk::Vector3::Lerp(transform()->position(), *defaultPos, t));
}

void GModeDragAway::OnBeginDrag(sk::PointerEventData& e) {
    sk::Vector3 world;
    if (!PointerWorld(e, world)) return;
    b_IsDrag = true;
    worldPos = world;
    deltaDir = transform()->position() - worldPos;
    Common::PlaySoundEffect("Common:button2");
    TUtility::Vibrate(1);
}

void GModeDragAway::OnDrag(sk::PointerEventData& e) {
    if (!b_IsDrag) return;
    if (!PointerWorld(e, worldPos)) return;
    UpdatePosition(worldPos + deltaDir);
}

void GModeDragAway::OnEndDrag(sk::PointerEventData&) {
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
