#pragma once
#include <optional>

#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"
#include "game/levels/GModeBase.h"

// Drag the piece far enough away from where it rests; let go too early and it slides back.
class GModeDragAway : public GModeBase, public sk::IBeginDragHandler, public sk::IDragHandler, public sk::IEndDragHandler {
public:
    float m_DistanceAway = 2.f;
    float LerpSpeed = 10.f;
    bool LockX = false;
    bool LockY = false;
    bool StartDisable = true;
    std::optional<sk::Vector3> defaultPos;
    sk::Vector3 deltaDir;
    sk::Vector3 worldPos;
    bool b_IsDrag = false;

    bool IsFinish() const override;

    void Awake() override;
    void Update() override;

    void OnBeginDrag(sk::PointerEventData& e) override;
    void OnDrag(sk::PointerEventData& e) override;
    void OnEndDrag(sk::PointerEventData& e) override;

private:
    void UpdatePosition(sk::Vector3 pos);
};
