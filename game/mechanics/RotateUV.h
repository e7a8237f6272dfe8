#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"

// Turns a renderer's texture about its centre, `Speed` degrees a second, through the material float
// "_Angle" (radians) of the renderer's own material.
class RotateUV : public sk::Behaviour {
public:
    sk::Handle<sk::MeshRenderer> m_Renderer;  // this object's when empty
    float Speed = 10.f;
    float m_Angle = 0.f;

    void Awake() override;
    void Update() override;
};
