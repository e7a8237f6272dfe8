/*
 * Snaps a scrolled grid to whole cells. Awake finds the scroll rect and grid, and Init then stores
 * one content position per cell. Ending a drag or calling MoveToSelect picks the nearest stored
 * position through FindClosestPos, which also fires the enter and exit callbacks, and Update
 * glides the content there while no drag is active.
 */
#include "game/ui/CenterOnChild.h"

#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerEventData.h"

void CenterOnChild::Awake() {
    m_ScrollRect = GetComponent<sk::ui::ScrollRect>();
    if (!m_ScrollRect) {
        sk::Log::Error("CenterOnChild: No ScrollRect");
        return;
    }
    m_Content = m_ScrollRect->content;
    // The glide in Update moves the content after a release; inertia would move it at the same
    // time.
    m_ScrollRect->inertia = false;
    m_Grid = m_Content ? m_Content->sceneObject()->GetComponent<sk::ui::GridLayoutGroup>() : nullptr;
    if (!m_Grid) {
        sk::Log::Error("CenterOnChild: No GridLayoutGroup on the ScrollRect's content");
        return;
    }
    // Clamped or elastic movement would pull the content back from the positions that centre the
    // first and last cells.
    m_ScrollRect->movementType = sk::ui::ScrollRect::MovementType::Unrestricted;
}

// Needs Awake to have found the grid, and the cells to be in place, since it counts the children.
void CenterOnChild::Init() {
    if (!m_Grid || !m_Content) return;
    auto* view = sk::ui::RectTransform::Of(sceneObject());
    const float viewWidth = view ? view->rect().width : 0.f;
    const float cell = m_Grid->cellSize.x;
    const float step = cell + m_Grid->spacing.x;
    // With a view 600 wide, cells of 200 and spacing 50, the first position is 300 - 100 = 200 and
    // each further cell lies 250 lower: -50, -300.
    float p = viewWidth * 0.5f - cell * 0.5f;
    _childrenPos.push_back(p);
    const std::size_t count = m_Content->childCount();
    for (std::size_t i = 1; i < count; ++i) {
        p -= step;
        _childrenPos.push_back(p);
    }
}

void CenterOnChild::MoveToSelect(int index) {
    if (!m_Grid) return;
    const float cell = m_Grid->cellSize.x;
    _targetPos = FindClosestPos(cell - (cell + m_Grid->spacing.x) * static_cast<float>(index));
}

void CenterOnChild::Update() {
    if (_isDrag || !m_Content) return;
    sk::Vector3 p = m_Content->localPosition();
    const float d = std::fabs(p.x - _targetPos);
    // Each step covers only a share of what is left, about 0.15 at speed 9 and 60 frames a second,
    // so a small threshold has to end the glide.
    _centering = d >= 0.01f;
    if (!_centering) return;
    p.x = sk::Mathf::Lerp(p.x, _targetPos, centerSpeed * sk::Time::deltaTime());
    m_Content->setLocalPosition(p);
}

void CenterOnChild::OnBeginDrag(sk::PointerEventData& e) {
    _isDrag = true;
    _dragStartPos = {e.position.x, e.position.y, 0.f};
}

void CenterOnChild::OnDrag(sk::PointerEventData&) { _centering = false; }

void CenterOnChild::OnEndDrag(sk::PointerEventData& e) {
    _centering = true;
    _isDrag = false;
    if (!m_Content) return;
    const float d = e.position.x - _dragStartPos.x;
    // Pushes the search in the drag's direction so that a short swipe turns the page. With
    // positions 200 and -50, content released at 170 after a leftward drag is searched as 70,
    // which is nearer to -50. Zero is handled apart because copysign would still give a full
    // offset.
    const float offset = d == 0.f ? 0.f : std::copysign(centerDragOffset, d);
    _targetPos = FindClosestPos(m_Content->localPosition().x + offset);
}

// Has effects beyond the search: it changes m_CenterObj and calls the listeners, even when the
// same cell is chosen again. They run before the caller stores the result, so targetPos() still
// gives the old target inside them.
float CenterOnChild::FindClosestPos(float currentPos) {
    std::size_t index = 0;
    float closest = 0.f;
    float best = 0.f;
    for (std::size_t i = 0; i < _childrenPos.size(); ++i) {
        const float distance = std::fabs(_childrenPos[i] - currentPos);
        // The strict comparison keeps the earlier cell on a tie.
        if (i == 0 || distance < best) {
            best = distance;
            closest = _childrenPos[i];
            index = i;
        }
    }
    if (OnCenterExit && m_CenterObj) OnCenterExit(m_CenterObj.get());
    m_CenterObj = nullptr;
    if (m_Content && index < m_Content->childCount()) m_CenterObj = m_Content->GetChild(index)->sceneObject();
    // Receives null when no child stands at the chosen index.
    if (OnCenterEnter) OnCenterEnter(m_CenterObj.get());
    return closest;
}

SK_REGISTER(CenterOnChild) {
    sk::RegisterComponent<CenterOnChild, sk::Behaviour>("CenterOnChild")
        .Field("centerSpeed", &CenterOnChild::centerSpeed)
        .Field("centerDragOffset", &CenterOnChild::centerDragOffset)
        .Method("Init", &CenterOnChild::Init)
        .Method("MoveToSelect", &CenterOnChild::MoveToSelect);
}
