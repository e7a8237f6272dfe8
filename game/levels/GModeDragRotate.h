#pragma once
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"
#include "game/levels/GModeBase.h"

// Turn the piece about the view axis by dragging around it: near the target angle it leaves the
// finger and turns into place.
class GModeDragRotate : public GModeBase, public sk::IBeginDragHandler, public sk::IDragHandler, public sk::IEndDragHandler {
public:
    float m_TargetAngle = -90.f;  // degrees about the world forward axis
    float m_AngleClose = 2.f;
    float m_LerpSpeed = 10.f;
    bool b_IsDrag = false;
    bool b_IsLerpTo = false;
    float startAngle = 0.f;  // pointer angle minus piece angle when grabbed

    bool IsFinish() const override;
    void Begin(FinishCallback onFinish) override;

    void Awake() override;
    void Update() override;

    void OnBeginDrag(sk::PointerEventData& e) override;
    void OnDrag(sk::PointerEventData& e) override;
    void OnEndDrag(sk::PointerEventData& e) override;

    // Logs the angle still to turn (debugging aid).
    void DebugAngle();

private:
    sk::Quaternion TargetRotation() const;
    // Degrees of the pointer around the piece on the screen; false without a main camera.
    bool PointerAngle(const sk::PointerEventData& e, float& degrees) const;
};
