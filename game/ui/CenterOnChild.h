#pragma once
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

// Turns a horizontal scroll view over a grid of equal cells into a pager: after a drag the content
// glides until one cell sits in the middle, and listeners hear which cell left and which entered it.
class CenterOnChild : public sk::Behaviour, public sk::IBeginDragHandler, public sk::IDragHandler, public sk::IEndDragHandler {
public:
    float centerSpeed = 9.f;
    float centerDragOffset = 100.f;
    std::function<void(sk::SceneObject*)> OnCenterEnter, OnCenterExit;

    sk::Handle<sk::ui::ScrollRect> m_ScrollRect;
    sk::Handle<sk::ui::RectTransform> m_Content;
    sk::Handle<sk::ui::GridLayoutGroup> m_Grid;
    sk::Handle<sk::SceneObject> m_CenterObj;

    // For each cell, the content x that centres it.
    void Init();
    void MoveToSelect(int index);

    void Awake() override;
    void Update() override;
    void OnBeginDrag(sk::PointerEventData& e) override;
    void OnDrag(sk::PointerEventData& e) override;
    void OnEndDrag(sk::PointerEventData& e) override;

    const std::vector<float>& childrenPos() const { return _childrenPos; }
    float targetPos() const { return _targetPos; }
    bool centering() const { return _centering; }

private:
    float FindClosestPos(float currentPos);

    std::vector<float> _childrenPos;
    float _targetPos = 0.f;
    bool _centering = false;
    bool _isDrag = false;
    sk::Vector3 _dragStartPos;
};
