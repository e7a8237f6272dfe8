#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/ui/EventHandlers.h"
#include "game/levels/GModeBase.h"

namespace sk {
class Animation;
class BoxCollider2D;
class Transform;
}

// A hidden point of the lens search and the result it gives when found.
struct PointKey {
    sk::Handle<sk::Transform> target;
    std::string key;
    sk::Handle<sk::Animation> playAnimation;
};

// Drag the lens over the picture: a hidden point held inside it long enough is found, the lens glides
// onto it and shows a scan mark, and the point's key is the result (with IsFindAll, the last one's).
class GModeMaskShow : public GModeBase, public sk::IBeginDragHandler, public sk::IDragHandler, public sk::IEndDragHandler {
public:
    std::vector<PointKey> m_TargetPoints;
    sk::Handle<sk::BoxCollider2D> m_MaskCollider;
    sk::Handle<sk::SceneObject> m_CheckObj;
    float m_CheckTime = 1.f;
    bool IsFindAll = false;
    // Dwell time of each point still to be found, by its index in m_TargetPoints.
    std::vector<std::pair<int, float>> Dic_Point;
    sk::Vector3 deltaDir;
    sk::Vector3 worldPos;
    bool b_IsDrag = false;
    bool b_IsLock = false;
    bool b_IsFinish = false;

    bool IsFinish() const override { return b_IsFinish; }

    void Awake() override;
    void Update() override;
    void OnBeginDrag(sk::PointerEventData& e) override;
    void OnDrag(sk::PointerEventData& e) override;
    void OnEndDrag(sk::PointerEventData& e) override;

private:
    sk::Sequence MoveToShow(int point);
};
