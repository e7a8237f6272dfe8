/*
 * Advances an angle in degrees each frame and hands it to the renderer's material in radians; a
 * renderer already set before Awake is kept.
 */
#include "game/mechanics/RotateUV.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"

void RotateUV::Awake() {
    if (!m_Renderer) m_Renderer = sk::Handle<sk::MeshRenderer>(GetComponent<sk::MeshRenderer>());
}

void RotateUV::Update() {
    m_Angle += sk::Time::deltaTime() * Speed;
    // Back to 0, not reduced by a turn.
    if (m_Angle >= 360.f) m_Angle = 0.f;
    // The factor is π/180, so 90 degrees are sent as about 1.571.
    if (m_Renderer) m_Renderer->material()->SetFloat("_Angle", m_Angle * 0.017453292f);
}

SK_REGISTER(RotateUV) {
    sk::RegisterComponent<RotateUV, sk::Behaviour>("RotateUV")
        .Field("m_Renderer", &RotateUV::m_Renderer)
        .Field("Speed", &RotateUV::Speed)
        .Field("m_Angle", &RotateUV::m_Angle);
}
