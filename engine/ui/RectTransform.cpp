/*
 * Keeps the anchored layout and the plain local position of a transform in step. The setters store
 * a value and run Changed, which works out which side was written, updates the other and hands on
 * to the base class. The rectangle is computed from the parent's rectangle on demand and cached by
 * version. Sizes therefore flow from parent to child, while a written position flows back into the
 * anchored position.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/SceneIO.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace sk::ui {
namespace {
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

SceneObject* RectTransform::CreateObject(const std::string& name, Transform* parent) {
    Json description = {{"name", name}, {"transform", {{"type", "RectTransform"}}}};
    ReadContext ctx("new object \"" + name + "\"");
    SceneObject* o = nullptr;
    {
        // Activation is held back for this block, so callbacks do not meet references that are
        // still unresolved.
        World::DeferActivation defer;
        o = SceneIO::BuildObject(description, parent ? parent->sceneObject()->scene() : nullptr, parent, ctx);
        ctx.ResolveRefs();
    }
    for (auto& e : ctx.errors()) Log::Error(e);
    return o;
}

RectTransform* RectTransform::Of(const SceneObject* object) {
    return object ? dynamic_cast<RectTransform*>(object->transform()) : nullptr;
}

Rect RectTransform::parentRect() const {
    if (auto* p = dynamic_cast<const RectTransform*>(parent_)) return p->rect();
    return {};
}

// The point in the parent's space that the anchored position is measured from, found by placing
// the pivot between the two anchors. For a parent rectangle starting at -100 and 200 wide, anchors
// 0 and 1 and pivot 0.25 give -100 + 0.25 * 200 = -50.
Vector2 RectTransform::AnchorReference() const {
    Rect pr = parentRect();
    return {pr.x + (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x) * pr.width,
            pr.y + (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y) * pr.height};
}

Rect RectTransform::rect() const {
    // The cache holds as long as version_ stays the same, so anything that affects the rectangle,
    // the parent's size included, has to alter version_.
    if (cachedVersion_ == version_) return cachedRect_;
    Rect pr = parentRect();
    // Anchors 0.25 and 0.75 in a parent 400 wide with a size delta of -20 give 180; with pivot 0.5
    // the rectangle then starts at -90.
    float w = (anchorMax_.x - anchorMin_.x) * pr.width + sizeDelta_.x;
    float h = (anchorMax_.y - anchorMin_.y) * pr.height + sizeDelta_.y;
    cachedRect_ = {-pivot_.x * w, -pivot_.y * h, w, h};
    cachedVersion_ = version_;
    return cachedRect_;
}

void RectTransform::Changed() {
    // A write of the local (or world) position shows as a local position we did not set: it moves
    // the anchored position. Anything else (the parent resized or changed) keeps the anchored
    // position and moves the local one.
    Vector2 local{localPosition_.x, localPosition_.y};
    // Say the reference is 50 and the anchored position 10, so local is 60. Writing local 75 makes
    // the anchored position 25. If the reference moves to 80 instead, local still equals
    // lastLocal_, the 10 is kept and local becomes 90.
    if (!(local == lastLocal_)) anchoredPosition_ = local - AnchorReference();
    Vector2 want = AnchorReference() + anchoredPosition_;
    localPosition_.x = want.x;
    localPosition_.y = want.y;
    // Recorded so that the next pass does not mistake this result for a position written from
    // outside.
    lastLocal_ = want;
    Transform::Changed();
}

void RectTransform::Relayout() { Changed(); }

void RectTransform::setAnchorMin(Vector2 v) {
    // Setting an equal value ends here without a change pass; the other setters do the same.
    if (v == anchorMin_) return;
    anchorMin_ = v;
    Relayout();
}
void RectTransform::setAnchorMax(Vector2 v) {
    if (v == anchorMax_) return;
    anchorMax_ = v;
    Relayout();
}
void RectTransform::setAnchoredPosition(Vector2 v) {
    if (v == anchoredPosition_) return;
    anchoredPosition_ = v;
    Relayout();
}
void RectTransform::setSizeDelta(Vector2 v) {
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    Relayout();
}
void RectTransform::setPivot(Vector2 v) {
    if (v == pivot_) return;
    pivot_ = v;
    Relayout();
}

// With anchored position 10, size delta 100 and pivot 0.5 the lower offset is -40 and the upper
// one 60.
Vector2 RectTransform::offsetMin() const {
    return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}
Vector2 RectTransform::offsetMax() const {
    return {anchoredPosition_.x + sizeDelta_.x * (1.f - pivot_.x), anchoredPosition_.y + sizeDelta_.y * (1.f - pivot_.y)};
}

// Moves the lower-left corner and leaves offsetMax as it was. From offsets -40 and 60, setting -20
// gives d = 20, size delta 80 and anchored position 20, and the upper offset is still 20 + 40 =
// 60.
void RectTransform::setOffsetMin(Vector2 v) {
    Vector2 d = v - offsetMin();
    if (d == Vector2{}) return;
    sizeDelta_ -= d;
    anchoredPosition_ += Vector2{d.x * (1.f - pivot_.x), d.y * (1.f - pivot_.y)};
    Relayout();
}

void RectTransform::setOffsetMax(Vector2 v) {
    Vector2 d = v - offsetMax();
    if (d == Vector2{}) return;
    sizeDelta_ += d;
    // The pivot's share of the growth keeps offsetMin where it was.
    anchoredPosition_ += Vector2{d.x * pivot_.x, d.y * pivot_.y};
    Relayout();
}

void RectTransform::GetLocalCorners(Vector3 c[4]) const {
    Rect r = rect();
    c[0] = {r.xMin(), r.yMin(), 0.f};
    c[1] = {r.xMin(), r.yMax(), 0.f};
    c[2] = {r.xMax(), r.yMax(), 0.f};
    c[3] = {r.xMax(), r.yMin(), 0.f};
}

void RectTransform::GetWorldCorners(Vector3 c[4]) const {
    // The caller's array holds the local corners first and is then transformed in place.
    GetLocalCorners(c);
    Matrix4x4 m = localToWorldMatrix();
    for (int i = 0; i < 4; ++i) c[i] = m.MultiplyPoint(c[i]);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int a = static_cast<int>(axis);
    Vector2 parentSize{parentRect().width, parentRect().height};
    Vector2 sd = sizeDelta_;
    // Solves the width formula of rect() for the size delta: 150 in a parent 400 wide with anchors
    // 0 and 0.5 needs 150 - 200 = -50.
    At(sd, a) = size - At(parentSize, a) * (At(anchorMax_, a) - At(anchorMin_, a));
    setSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int a = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchor = end ? 1.f : 0.f;
    Vector2 amin = anchorMin_, amax = anchorMax_, sd = sizeDelta_, ap = anchoredPosition_;
    At(amin, a) = anchor;
    At(amax, a) = anchor;
    At(sd, a) = size;
    // The anchored position refers to the pivot, so the pivot's distance from the edge is added to
    // the inset. With inset 10, size 100 and pivot 0.5 this is 60 from the left edge and -60 from
    // the right.
    At(ap, a) = end ? -inset - size * (1.f - At(pivot_, a)) : inset + size * At(pivot_, a);
    // Written directly and followed by one Relayout, so no change pass sees a half-updated layout
    // as it would through the single setters.
    anchorMin_ = amin;
    anchorMax_ = amax;
    sizeDelta_ = sd;
    anchoredPosition_ = ap;
    Relayout();
}

SK_REGISTER(RectTransform) {
    // Registered with their setters rather than as plain fields, so values written through the
    // registry also update the local position.
    RegisterComponent<RectTransform, Transform>("RectTransform")
        .Property("anchorMin", &RectTransform::anchorMin, &RectTransform::setAnchorMin)
        .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::setAnchorMax)
        .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::setAnchoredPosition)
        .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::setSizeDelta)
        .Property("pivot", &RectTransform::pivot, &RectTransform::setPivot);
}

}  // namespace sk::ui
