#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "game/levels/GModeBase.h"

namespace sk {
class Transform;
}

// One place the piece can be dropped, and the result it reports when the piece settles there.
struct DragPosition {
    sk::Handle<sk::Transform> target;
    std::string key;
};

// Drag the piece onto one of several spots: near a spot it leaves the finger and glides into place,
// and the spot's key is the result. Dropped away from every spot, it slides back.
class GModeDragMove : public GModeBase, public sk::IBeginDragHandler, public sk::IDragHandler, public sk::IEndDragHandler {
public:
    std::vector<DragPosition> m_TargetPosition;  // earlier spots win
    float m_DistanceClose = 2.f;
    float LerpSpeed = 10.f;
    bool LockX = false;
    bool LockY = false;
    bool StartDisable = true;
    sk::Vector3 defaultPos;
    sk::Vector3 deltaDir;
    sk::Vector3 worldPos;
    bool b_IsDrag = false;
    bool b_IsLerpTo = false;

    // The spot found in the current frame, or null.
    const DragPosition* selectTaget() const;

    bool IsFinish() const override;
    void Begin(FinishCallback onFinish) override;

    void Awake() override;
    void Update() override;

    void OnBeginDrag(sk::PointerEventData& e) override;
    void OnDrag(sk::PointerEventData& e) override;
    void OnEndDrag(sk::PointerEventData& e) override;

private:
    sk::Vector3 Locked(sk::Vector3 pos) const;
    void UpdatePosition(sk::Vector3 pos);
    // An index rather than a pointer: the spot list is authored content and may be replaced.
    int selected_ = -1;
};
