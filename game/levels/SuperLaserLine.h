#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"

// A laser beam from its object to `m_EndPoint`, drawn as evenly spaced points `m_InsertInterval`
// apart in the plane, the far end last.
class SuperLaserLine : public sk::Behaviour {
public:
    sk::Handle<sk::LineRenderer> m_Line;
    sk::Handle<sk::Transform> m_EndPoint;
    float m_InsertInterval = 0.1f;

    // More points than this are never laid, however long the beam or small the spacing.
    static constexpr int kMaxPoints = 4096;

    void Update() override;
};
