/*
 * Keeps the path of a connect-the-dots grid and draws it. The points find the controller through
 * Instance and report drags and pointer entries; the controller holds the path twice, as handles
 * in stackLink and as world positions in listPos, which must grow and shrink together. One line
 * runs through the linked points, a second from the last point to the pointer. When the path holds
 * as many points as this transform has children, the mode ends.
 */
#include "game/levels/GModeLinkPointController.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/FieldCodec.h"
#include "engine/render/Material.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/core/TUtility.h"

// Instance has to be set here because a start point adds itself to the path from its own Start.
// The colliders stay off until Begin, so the points cannot be dragged before the mode runs.
void GModeLinkPointController::Awake() {
    Instance = this;
    SetEnabled(false);
    EnableUnitsCollider(false);
}

void GModeLinkPointController::OnDestroy() {
    // Another controller may have taken over Instance in its Awake; that one must not be cleared.
    if (Instance.get() == this) Instance = nullptr;
}

void GModeLinkPointController::Begin(FinishCallback onFinish) {
    GModeBase::Begin(std::move(onFinish));
    EnableUnitsCollider(true);
}

void GModeLinkPointController::End(std::string key) {
    GModeBase::End(std::move(key));
    ShowLines(!isEndHideLine);
}

void GModeLinkPointController::ShowLines(bool shown) {
    if (m_LineLink) m_LineLink->sceneObject()->SetActive(shown);
    if (m_LineMouse) m_LineMouse->sceneObject()->SetActive(shown);
}

void GModeLinkPointController::SetIsBeginLink(bool begin) {
    b_IsBeginLink = begin;
    ShowLines(begin);
}

void GModeLinkPointController::EnableUnitsCollider(bool enabled) {
    sk::Transform* t = transform();
    for (std::size_t i = 0; i < t->childCount(); ++i)
        if (auto* collider = t->GetChild(i)->sceneObject()->GetComponent<sk::Collider2D>()) collider->SetEnabled(enabled);
}

// Refuses null and points already on the path, so crossing an older point changes nothing.
// CheckAllLink may call End from inside this method, and End switches both lines by isEndHideLine.
bool GModeLinkPointController::AddLinkPoint(GModeLinkPointUnit* point) {
    if (!point) return false;
    if (std::any_of(stackLink.begin(), stackLink.end(), [point](const auto& p) { return p.get() == point; })) return false;
    stackLink.push_back(point);
    const sk::Vector3 p = point->transform()->position();
    listPos.push_back({p.x, p.y, 0.f});
    point->SetLink(true);
    TUtility::Vibrate(CheckAllLink() ? 2 : 1);
    // The points stop forwarding drags once the grid is complete, so the last stretch must be
    // drawn here. With no screen point given, the line to the pointer is hidden.
    if (IsFinish()) SetLinePosition();
    return true;
}

// The start point at the bottom of the stack is never removed, so a new drag always has a point to
// continue from.
void GModeLinkPointController::DeletLinkPoint() {
    if (stackLink.size() <= 1) return;
    if (GModeLinkPointUnit* last = stackLink.back().get()) last->SetLink(false);
    stackLink.pop_back();
    if (!listPos.empty()) listPos.pop_back();
}

void GModeLinkPointController::ClearLinkPoint() {
    while (stackLink.size() > 1) DeletLinkPoint();
}

bool GModeLinkPointController::CheckLinkLastPoint(const GModeLinkPointUnit* point) const {
    const GModeLinkPointUnit* last = LastPoint();
    if (!point || !last) return false;
    // Neighbours differ by at most 1 on each axis: from (2,2), the diagonal (3,1) passes and (4,2)
    // does not.
    return std::abs(point->coord.x - last->coord.x) < 2 && std::abs(point->coord.y - last->coord.y) < 2;
}

bool GModeLinkPointController::CheckAllLink() {
    // Each direct child counts, so the children of this transform should be the grid's points and
    // nothing else.
    b_IsAllLink = stackLink.size() == transform()->childCount();
    if (b_IsAllLink) End("");
    return b_IsAllLink;
}

void GModeLinkPointController::SetLinePosition(std::optional<sk::Vector2> screenPoint) {
    if (!m_LineLink) m_LineLink = CreatLine("LinkLink");
    if (!m_LineMouse) m_LineMouse = CreatLine("LinkMouse");
    m_LineLink->SetPositions(listPos);
    if (!screenPoint) {
        m_LineMouse->sceneObject()->SetActive(false);
        return;
    }
    sk::Camera* camera = sk::Camera::main();
    if (!camera || listPos.empty()) return;
    sk::Vector3 w = camera->ScreenToWorldPoint({screenPoint->x, screenPoint->y, 0.f});
    w.z = 0.f;
    m_LineMouse->SetPositions({listPos.back(), w});
}

sk::LineRenderer* GModeLinkPointController::CreatLine(const std::string& name) {
    sk::SceneObject* o = sk::SceneObject::Create("Line - " + name, sceneObject()->scene());
    auto* line = o->AddComponent<sk::LineRenderer>();
    line->SetSharedMaterial(lineMaterial);
    line->widthMultiplier = 0.1f;
    line->startWidth = line->endWidth = lineWidth;
    line->SetColors(lineColor, lineColor);
    // listPos holds world positions, so the line must not apply its own transform to them.
    line->useWorldSpace = true;
    line->numCornerVertices = 20;
    line->numCapVertices = 20;
    line->sortingOrder = lineSortingOrder;
    return line;
}

SK_REGISTER(GModeLinkPointController) {
    sk::StaticResets::Add([] { GModeLinkPointController::Instance = nullptr; });
    sk::RegisterComponent<GModeLinkPointController, GModeBase>("GModeLinkPointController")
        .Field("gridTemplate", &GModeLinkPointController::gridTemplate)
        .Field("gridSize", &GModeLinkPointController::gridSize)
        .Field("gridSnap", &GModeLinkPointController::gridSnap)
        .Field("lineMaterial", &GModeLinkPointController::lineMaterial)
        .Field("lineWidth", &GModeLinkPointController::lineWidth)
        .Field("lineColor", &GModeLinkPointController::lineColor)
        .Field("lineSortingOrder", &GModeLinkPointController::lineSortingOrder)
        .Field("isEndHideLine", &GModeLinkPointController::isEndHideLine);
}
