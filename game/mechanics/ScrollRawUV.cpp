/*
 * Moves the image's uvRect by Speed times the frame's time, rereading it each frame so that
 * changes made elsewhere, its size included, are kept.
 */
#include "game/mechanics/ScrollRawUV.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Time.h"

void ScrollRawUV::Awake() { m_Raw = sk::Handle<sk::ui::RawImage>(GetComponent<sk::ui::RawImage>()); }

void ScrollRawUV::Update() {
    if (!m_Raw) return;
    const float dt = sk::Time::deltaTime();
    m_Rect = m_Raw->uvRect;
    m_Rect.x += Speed.x * dt;
    m_Rect.y += Speed.y * dt;
    m_Raw->uvRect = m_Rect;
}

SK_REGISTER(ScrollRawUV) {
    sk::RegisterComponent<ScrollRawUV, sk::Behaviour>("ScrollRawUV").Field("Speed", &ScrollRawUV::Speed);
}
