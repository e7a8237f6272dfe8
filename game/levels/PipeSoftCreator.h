#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteShapeController.h"

// A soft hose: its body is rebuilt every frame along a cubic Bezier curve from the fixed start to the
// free end, and its end swings a little while fluid runs through it.
class PipeSoftCreator : public sk::Behaviour {
public:
    sk::Handle<sk::SpriteShapeController> m_ShapeContrller;
    sk::Handle<sk::Transform> m_RootStart;
    sk::Handle<sk::Transform> m_RootEnd;
    int m_BezierPointNum = 10;
    float m_StartTanOffset = 1.f;
    float m_EndTanOffset = 1.f;
    float m_LengthMin = 3.f;
    float m_LengthMax = 10.f;
    float shakeSpeed = 10.f;
    float shakeAngle = 5.f;
    float shakeT = 0.f;
    int shakeDir = 1;

    // The angle the end's control direction is turned by now.
    float ShakeAngleNow() const;

    void Awake() override;
    void Update() override;

private:
    void Rebuild();
};
