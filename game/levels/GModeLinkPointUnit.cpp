/*
 * Passes the pointer events of one grid point on to the controller. The start point puts itself on
 * the path in Start, and a drag begun on it opens the path; that same point then receives the drag
 * and end-drag events, while the points passed over receive OnPointerEnter and change the path.
 */
#include "game/levels/GModeLinkPointUnit.h"

#include "engine/core/FieldCodec.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/PointerEventData.h"
#include "game/levels/GModeLinkPointController.h"

namespace {
GModeLinkPointController* Controller() { return GModeLinkPointController::Instance.get(); }
// Path moves count only while a path drag is in progress and the grid is not yet complete.
GModeLinkPointController* Linking() {
    GModeLinkPointController* c = Controller();
    return c && !c->IsFinish() && c->b_IsBeginLink ? c : nullptr;
}
}  // namespace

void GModeLinkPointUnit::Start() {
    // The renderer must be fetched before SetLink, which does nothing without it.
    sprite = GetComponent<sk::SpriteRenderer>();
    if (isStart) {
        SetLink(true);
        if (GModeLinkPointController* c = Controller()) c->AddLinkPoint(this);
    }
}

void GModeLinkPointUnit::SetLink(bool linked) {
    if (sprite) sprite->sprite = linked ? spriteLink : spriteDefault;
}

void GModeLinkPointUnit::OnBeginDrag(sk::PointerEventData&) {
    if (GModeLinkPointController* c = Controller(); c && isStart) c->SetIsBeginLink(true);
}

void GModeLinkPointUnit::OnDrag(sk::PointerEventData& e) {
    if (GModeLinkPointController* c = Linking()) c->SetLinePosition(e.position);
}

void GModeLinkPointUnit::OnEndDrag(sk::PointerEventData&) {
    // After the last point was linked, Linking() gives null, so a completed path survives the
    // release. Otherwise the path shrinks back to the start point.
    GModeLinkPointController* c = Linking();
    if (!c) return;
    c->SetIsBeginLink(false);
    if (!c->IsFinish()) c->ClearLinkPoint();
}

void GModeLinkPointUnit::OnPointerEnter(sk::PointerEventData&) {
    GModeLinkPointController* c = Linking();
    if (!c) return;
    // With a path A, B, entering B again removes B, while entering A changes nothing, because
    // AddLinkPoint refuses a point already on the path.
    if (c->LastPoint() == this) c->DeletLinkPoint();
    else if (c->CheckLinkLastPoint(this)) c->AddLinkPoint(this);
}

SK_REGISTER(GModeLinkPointUnit) {
    sk::RegisterComponent<GModeLinkPointUnit, sk::Behaviour>("GModeLinkPointUnit")
        .Field("isStart", &GModeLinkPointUnit::isStart)
        .Field("coord", &GModeLinkPointUnit::coord)
        .Field("spriteDefault", &GModeLinkPointUnit::spriteDefault)
        .Field("spriteLink", &GModeLinkPointUnit::spriteLink);
}
