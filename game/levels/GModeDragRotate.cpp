/*
 * Turns the piece about the world forward axis with the pointer and ends the mode once it has
 * eased into the target angle. A grab stores the offset between pointer and piece, drags apply it,
 * and Update measures what is left to turn. Within m_AngleClose, Update clears b_IsDrag, which
 * makes the remaining OnDrag calls of that gesture do nothing, and b_IsLerpTo carries the turn on
 * without the finger.
 */
#include "game/levels/GModeDragRotate.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEventData.h"
#include "game/core/TUtility.h"
#include "game/sound/Common.h"

namespace {

constexpr float kSettleAngle = 0.1f;
constexpr float kRadToDeg = 57.29578f;
constexpr sk::Vector3 kForward{0.f, 0.f, 1.f};

}  // namespace

sk::Quaternion GModeDragRotate::TargetRotation() const { return sk::Quaternion::AngleAxis(m_TargetAngle, kForward); }

// A held piece does not count as finished, even at the exact angle, so Update has to clear
// b_IsDrag before it asks.
bool GModeDragRotate::IsFinish() const {
    if (b_IsDrag) return false;
    return sk::Quaternion::Angle(transform()->rotation(), TargetRotation()) < kSettleAngle;
}

void GModeDragRotate::Begin(FinishCallback onFinish) {
    GModeBase::Begin(std::move(onFinish));
    b_IsLerpTo = false;
}

void GModeDragRotate::Awake() { SetEnabled(false); }

void GModeDragRotate::Update() {
    if (!b_IsDrag && !b_IsLerpTo) return;
    sk::Transform* self = transform();
    const sk::Quaternion target = TargetRotation();
    if (sk::Quaternion::Angle(self->rotation(), target) > m_AngleClose) return;
    b_IsDrag = false;
    b_IsLerpTo = true;
    // Each frame covers a share of the remaining angle: at 0.02 s and speed 10 the share is 0.2,
    // so 2 degrees become 1.6, then 1.28, and drop below kSettleAngle after 14 frames. The cap at
    // 1 keeps a long frame from overshooting.
    self->setRotation(sk::Quaternion::Slerp(self->rotation(), target, std::min(1.f, sk::Time::deltaTime() * m_LerpSpeed)));
    if (IsFinish()) {
        TUtility::Vibrate(2);
        End("");
    }
}

bool GModeDragRotate::PointerAngle(const sk::PointerEventData& e, float& degrees) const {
    sk::Camera* camera = sk::Camera::main();
    if (!camera) return false;
    sk::Vector3 s = camera->WorldToScreenPoint(transform()->position());
    degrees = std::atan2(e.position.y - s.y, e.position.x - s.x) * kRadToDeg;
    return true;
}

void GModeDragRotate::OnBeginDrag(sk::PointerEventData& e) {
    float pointer = 0.f;
    if (!PointerAngle(e, pointer)) return;
    b_IsDrag = true;
    sk::Vector3 right = transform()->right();
    // Keeps the piece from jumping when grabbed: pointer at 100 and piece at 30 give 70, and a
    // pointer moved to 130 then sets the piece to 60.
    startAngle = pointer - std::atan2(right.y, right.x) * kRadToDeg;
    Common::PlaySoundEffect("Common:button2");
}

void GModeDragRotate::OnDrag(sk::PointerEventData& e) {
    if (!b_IsDrag) return;
    float pointer = 0.f;
    if (!PointerAngle(e, pointer)) return;
    transform()->setRotation(sk::Quaternion::AngleAxis(pointer - startAngle, kForward));
    TUtility::Vibrate(1);
}

// Only the drag stops here; a glide already begun goes on in Update through b_IsLerpTo.
void GModeDragRotate::OnEndDrag(sk::PointerEventData&) { b_IsDrag = false; }

void GModeDragRotate::DebugAngle() {
    float angle = sk::Quaternion::Angle(transform()->rotation(), TargetRotation());
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, angle);
    // to_chars writes no terminating zero, so the string is built from the written range; on
    // failure the range is empty.
    sk::Log::Info("angle to target: " + std::string(text, ec == std::errc() ? end : text));
}

SK_REGISTER(GModeDragRotate) {
    sk::RegisterComponent<GModeDragRotate, GModeBase>("GModeDragRotate")
        .Field("m_TargetAngle", &GModeDragRotate::m_TargetAngle)
        .Field("m_AngleClose", &GModeDragRotate::m_AngleClose)
        .Field("m_LerpSpeed", &GModeDragRotate::m_LerpSpeed)
        .Field("b_IsDrag", &GModeDragRotate::b_IsDrag)
        .Field("b_IsLerpTo", &GModeDragRotate::b_IsLerpTo)
        .Field("startAngle", &GModeDragRotate::startAngle)
        .Method("DebugAngle", &GModeDragRotate::DebugAngle);
}
