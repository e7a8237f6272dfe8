/*
 * Turns a drag from one piece into a link with a piece of the other group. Starting a drag breaks
 * the link the piece had, dragging moves the free end of its line, and dropping on a piece with a
 * different tag stores each piece in the other's target and then calls onLinkEnd. The drag
 * handlers do nothing until the controller's IsStart() is true.
 */
#include "game/levels/GModeLinkLineUnit.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/PointerEventData.h"
#include "game/core/TUtility.h"
#include "game/levels/GModeLinkLineController.h"

namespace {
bool Started() {
    GModeLinkLineController* controller = GModeLinkLineController::Instance.get();
    return controller && controller->IsStart();
}
}  // namespace

void GModeLinkLineUnit::Init(int keyIndex, std::function<void()> onLink) {
    index = keyIndex;
    onLinkEnd = std::move(onLink);
}

void GModeLinkLineUnit::ResetLink() {
    target = nullptr;
    ShowLine(false);
}

// Frees the old partner first, then this piece, so no third piece keeps pointing here. ResetLink
// also hides the line, so a caller that wants it seen must show it afterwards, as OnEndDrag does.
void GModeLinkLineUnit::SetLink(GModeLinkLineUnit* partner) {
    if (GModeLinkLineUnit* old = target.get()) old->ResetLink();
    ResetLink();
    target = partner;
}

sk::Vector2 GModeLinkLineUnit::ScreenToWorldPos(sk::Vector2 screen) {
    sk::Camera* camera = sk::Camera::main();
    if (!camera) return screen;
    const sk::Vector3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 0.f});
    return {w.x, w.y};
}

void GModeLinkLineUnit::ShowLine(bool shown) {
    if (line) line->sceneObject()->SetActive(shown);
}

void GModeLinkLineUnit::SetLineEnd(sk::Vector2 world) {
    if (line) line->SetPosition(1, {world.x, world.y, 0.f});
}

void GModeLinkLineUnit::OnBeginDrag(sk::PointerEventData& e) {
    if (!Started()) return;
    if (GModeLinkLineUnit* old = target.get()) old->ResetLink();
    ResetLink();
    // The controller makes the line on the first drag; later drags reuse it.
    if (!line)
        line = GModeLinkLineController::Instance->CreatLine(sceneObject()->tag() + "-" + std::to_string(index));
    if (!line) return;
    ShowLine(true);
    const sk::Vector3 here = transform()->position();
    line->SetPosition(0, {here.x, here.y, 0.f});
    SetLineEnd(ScreenToWorldPos(e.position));
}

void GModeLinkLineUnit::OnDrag(sk::PointerEventData& e) {
    if (!Started() || !line) return;
    SetLineEnd(ScreenToWorldPos(e.position));
}

void GModeLinkLineUnit::OnEndDrag(sk::PointerEventData& e) {
    if (!Started() || !line) return;
    sk::SceneObject* over = e.pointerCurrentRaycast.gameObject.get();
    GModeLinkLineUnit* other = over ? over->GetComponent<GModeLinkLineUnit>() : nullptr;
    // The tag tells the groups apart, so a drop on a piece of the same group counts as a miss.
    if (other && over->tag() != sceneObject()->tag()) {
        SetLink(other);
        // This also hides a line the partner had drawn itself, which leaves one line for the pair.
        other->SetLink(this);
        const sk::Vector3 there = other->transform()->position();
        SetLineEnd({there.x, there.y});
        ShowLine(true);
        if (onLinkEnd) onLinkEnd();
        TUtility::Vibrate(1);
    } else {
        ShowLine(false);
    }
}

SK_REGISTER(GModeLinkLineUnit) {
    sk::RegisterComponent<GModeLinkLineUnit, sk::Behaviour>("GModeLinkLineUnit")
        .Field("target", &GModeLinkLineUnit::target)
        .Field("index", &GModeLinkLineUnit::index);
}
