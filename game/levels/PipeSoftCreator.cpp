/*
 * Redraws the hose body from its two roots on waking and on each update, then moves the swing on
 * for the next redraw. The swing is a phase, shakeT, that runs back and forth between about 0 and
 * 1 while a fluid exists below this object, and runs back to 0 once there is none.
 */
#include "game/levels/PipeSoftCreator.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/core/TBezierUtility.h"
#include "game/levels/PipeFluid.h"

// The phase can step past 0 or 1 by part of a frame's move, so it is clamped here: 1.1 still gives
// the full shakeAngle.
float PipeSoftCreator::ShakeAngleNow() const { return sk::Mathf::Lerp(0.f, shakeAngle, std::clamp(shakeT, 0.f, 1.f)); }

void PipeSoftCreator::Awake() { Rebuild(); }

void PipeSoftCreator::Update() {
    Rebuild();
    if (GetComponentInChildren<PipeFluid>()) {
        // Testing the direction as well turns the swing once at each limit, even if the phase is
        // still outside the range on the next frame.
        if (shakeT >= 1.f && shakeDir == 1) shakeDir = -1;
        else if (shakeT <= 0.f && shakeDir == -1) shakeDir = 1;
        shakeT += sk::Time::deltaTime() * shakeSpeed * static_cast<float>(shakeDir);
    } else if (shakeT > 0.f) {
        shakeDir = -1;
        shakeT += sk::Time::deltaTime() * shakeSpeed * static_cast<float>(shakeDir);
    }
}

void PipeSoftCreator::Rebuild() {
    if (!m_ShapeContrller || !m_RootStart || !m_RootEnd) return;
    sk::Spline& spline = m_ShapeContrller->spline();
    spline.Clear();
    const sk::Vector3 p0 = m_RootStart->position();
    const sk::Vector3 p1 = p0 + m_RootStart->up() * m_StartTanOffset;
    const sk::Vector3 p3 = m_RootEnd->position();
    const sk::Vector3 endDir = sk::Quaternion::AngleAxis(ShakeAngleNow(), sk::Vector3::forward()) * m_RootEnd->up();
    // Only the control point swings; the curve still ends exactly at the end root.
    const sk::Vector3 p2 = p3 + endDir * m_EndTanOffset;
    // The setting counts segments, so 10 gives 11 points. At least one segment keeps the division
    // below from being by zero.
    const int segments = std::max(1, m_BezierPointNum);
    sk::Transform* own = m_ShapeContrller->transform();
    for (int k = 0; k <= segments; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(segments);
        spline.InsertPointAt(k, own->InverseTransformPoint(TBezierUtility::BezierPoint(t, p0, p1, p2, p3)));
    }
}

SK_REGISTER(PipeSoftCreator) {
    sk::RegisterComponent<PipeSoftCreator, sk::Behaviour>("PipeSoftCreator")
        .Field("m_ShapeContrller", &PipeSoftCreator::m_ShapeContrller)
        .Field("m_RootStart", &PipeSoftCreator::m_RootStart)
        .Field("m_RootEnd", &PipeSoftCreator::m_RootEnd)
        .Field("m_BezierPointNum", &PipeSoftCreator::m_BezierPointNum)
        .Field("m_StartTanOffset", &PipeSoftCreator::m_StartTanOffset)
        .Field("m_EndTanOffset", &PipeSoftCreator::m_EndTanOffset)
        .Field("m_LengthMin", &PipeSoftCreator::m_LengthMin)
        .Field("m_LengthMax", &PipeSoftCreator::m_LengthMax)
        .Field("shakeSpeed", &PipeSoftCreator::shakeSpeed)
        .Field("shakeAngle", &PipeSoftCreator::shakeAngle);
}
