/*
 * Slides an object between its starting place and a goal while a button is held or released. Each
 * press or release stores the object's current position in m_NowPosition and sets deltaTime to
 * zero, and Update then interpolates from there to the goal or back. IsFinish() compares the
 * object's actual position with the goal, and once it is true, pointer events no longer turn the
 * slide round.
 */
#include "game/levels/GModeMultiTouchUnit.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/TUtility.h"
#include "game/sound/Common.h"

namespace {
constexpr const char* kMoveSound = "Common:stonedoor";
}

void GModeMultiTouchUnit::Start() {
    m_SpriteRenderer = sk::Handle<sk::SpriteRenderer>(GetComponent<sk::SpriteRenderer>());
    sk::Transform* t = targetObj.get();
    m_DefaultPosition = m_NowPosition = t ? t->position() : sk::Vector3::zero();
    m_TargetPosition = m_DefaultPosition + positionAdd;
    started_ = true;
}

// Says no until Start has worked out m_TargetPosition. Near is enough: with distanceClose 2 and a
// goal 10 away, the unit is finished once more than 8 is covered. positionAdd must therefore be at
// least as long as distanceClose, or the unit counts as finished without a press.
bool GModeMultiTouchUnit::IsFinish() const {
    sk::Transform* t = targetObj.get();
    if (!t || !started_) return false;
    return sk::Vector3::Distance(t->position(), m_TargetPosition) < distanceClose;
}

void GModeMultiTouchUnit::Update() {
    sk::Transform* t = targetObj.get();
    if (!t) return;
    // A finished unit keeps heading for the goal after release, so it covers the last stretch too.
    const sk::Vector3 goal = (b_IsPress || IsFinish()) ? m_TargetPosition : m_DefaultPosition;
    t->setPosition(sk::Vector3::Lerp(m_NowPosition, goal, std::clamp(deltaTime, 0.f, 1.f)));
    if (b_IsPress && !IsFinish()) {
        // Asked for in every frame of the slide: the sound table never starts this sound again while
        // it still sounds, so the player hears one grinding slide.
        TUtility::Vibrate(1);
        Common::PlaySoundEffect(kMoveSound);
    }
    // deltaTime is the progress of the slide, not a frame time. At moveSpeed 10 it reaches 1 after
    // 0.1 s, whatever the distance.
    deltaTime += sk::Time::deltaTime() * moveSpeed;
    if (IsFinish()) Show(spritePress);
}

void GModeMultiTouchUnit::OnPointerDown(sk::PointerEventData&) {
    if (IsFinish()) return;
    deltaTime = 0.f;
    // Starting from where the object is now avoids a jump when it is pressed again while sliding
    // back.
    if (sk::Transform* t = targetObj.get()) m_NowPosition = t->position();
    Show(spritePress);
    b_IsPress = true;
}

void GModeMultiTouchUnit::OnPointerUp(sk::PointerEventData&) {
    b_IsPress = false;
    // The progress is left alone here, so a slide that is close enough runs on to its end.
    if (IsFinish()) return;
    Show(spriteNormal);
    deltaTime = 0.f;
    if (sk::Transform* t = targetObj.get()) m_NowPosition = t->position();
}

void GModeMultiTouchUnit::Show(const std::shared_ptr<sk::SpriteAsset>& sprite) {
    if (sk::SpriteRenderer* r = m_SpriteRenderer.get()) r->sprite = sprite;
}

SK_REGISTER(GModeMultiTouchUnit) {
    sk::RegisterComponent<GModeMultiTouchUnit, sk::Behaviour>("GModeMultiTouchUnit")
        .Field("spritePress", &GModeMultiTouchUnit::spritePress)
        .Field("spriteNormal", &GModeMultiTouchUnit::spriteNormal)
        .Field("targetObj", &GModeMultiTouchUnit::targetObj)
        .Field("positionAdd", &GModeMultiTouchUnit::positionAdd)
        .Field("moveSpeed", &GModeMultiTouchUnit::moveSpeed)
        .Field("distanceClose", &GModeMultiTouchUnit::distanceClose)
        .Field("m_SpriteRenderer", &GModeMultiTouchUnit::m_SpriteRenderer)
        .Field("m_DefaultPosition", &GModeMultiTouchUnit::m_DefaultPosition)
        .Field("m_TargetPosition", &GModeMultiTouchUnit::m_TargetPosition)
        .Field("m_NowPosition", &GModeMultiTouchUnit::m_NowPosition)
        .Field("b_IsPress", &GModeMultiTouchUnit::b_IsPress)
        .Field("deltaTime", &GModeMultiTouchUnit::deltaTime);
}
