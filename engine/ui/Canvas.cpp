/*
 * Turns the object tree under a canvas into a flat list of draw operations and replays it in a
 * render pass. Enabling a canvas lists it, sizes it if it is a screen-space root, and adds a pass
 * if it sorts itself. Rebuild walks the tree, numbering graphics and recording masks, clip
 * rectangles and alpha; Draw only replays what the last Rebuild for drawing recorded. Nested
 * canvases are walked as part of their parent unless they override sorting, in which case they
 * have a pass and a list of their own.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/ComponentRoles.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/MeshClipper.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace sk::ui {
namespace {

std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> list;
    return list;
}

// The tolerance is absolute up to 1 and relative to `a` beyond it: 0.5 matches within 0.0001, 1000
// within 0.1.
bool Near(float a, float b) { return std::fabs(a - b) <= 1e-4f * std::max(1.f, std::fabs(a)); }
bool Near(Vector3 a, Vector3 b) { return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z); }

// The axis-aligned bounds, in canvas space, of a rect transform's rectangle.
Rect BoundsIn(const Matrix4x4& toCanvas, const Rect& r) {
    // All four corners are needed because a rotation can make any of them the extreme: a 2 by 2
    // square turned 45 degrees has bounds about 2.83 wide.
    Vector3 c[4] = {{r.xMin(), r.yMin(), 0.f}, {r.xMin(), r.yMax(), 0.f}, {r.xMax(), r.yMax(), 0.f}, {r.xMax(), r.yMin(), 0.f}};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& p : c) {
        Vector3 q = toCanvas.MultiplyPoint(p);
        x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that don't meet give a zero size, not a negative one: x ranges 0 to 10 and 20 to
    // 30 give xMin 20 and width 0.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// The first component of that type on the object when it is enabled (no list is built: this runs
// for every object of every canvas each frame).
template <typename T>
T* EnabledOn(const SceneObject* o) {
    T* c = o->GetComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

}  // namespace

const std::vector<Canvas*>& Canvas::all() { return Enabled(); }

void Canvas::OnEnable() {
    // Listed before InvalidateAll, so this canvas drops its own old build too.
    Enabled().push_back(this);
    InvalidateAll();
    transform()->MarkSubtreeChanged();
    CanvasUpdate::InstallHooks();
    // Sized at once, so that what is built under it this frame lays out against the screen.
    if (isRootCanvas() && renderMode != RenderMode::WorldSpace) UpdateRootTransform();
    RefreshPass();
}

void Canvas::OnDisable() {
    auto& l = Enabled();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
    if (pass_) RenderSystem::RemovePass(pass_);
    pass_ = 0;
    InvalidateAll();
    transform()->MarkSubtreeChanged();
}

// Which canvas orders (and numbers) a graphic can change for canvases far from this one.
void Canvas::InvalidateAll() {
    for (Canvas* c : Enabled()) c->built_ = false;
}

// A disabled canvas still hides what is below it from the canvas above; gone, it does not.
void Canvas::OnDestroy() { transform()->MarkSubtreeChanged(); }

void Canvas::ForceUpdateCanvases() { CanvasUpdate::Perform(CanvasUpdate::Stage::Force); }

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Canvas::parentCanvas() const {
    // Starts above this object and steps over disabled canvases, so a canvas whose only canvas
    // ancestors are disabled counts as a root.
    for (Transform* t = transform() ? transform()->parent() : nullptr; t; t = t->parent())
        if (Canvas* c = EnabledOn<Canvas>(t->sceneObject())) return c;
    return nullptr;
}

bool Canvas::isRootCanvas() const { return parentCanvas() == nullptr; }

Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    while (Canvas* p = c->parentCanvas()) c = p;
    return const_cast<Canvas*>(c);
}

// Climbs to the nearest canvas that overrides sorting, or to the root. With A above B above C and
// only B overriding, C answers B, while A answers itself whatever its flag says.
Canvas* Canvas::sortingCanvas() const {
    const Canvas* c = this;
    while (!c->overrideSorting_) {
        Canvas* p = c->parentCanvas();
        if (!p) break;
        c = p;
    }
    return const_cast<Canvas*>(c);
}

int Canvas::sortingOrder() const { return sortingCanvas()->sortingOrder_; }

// Stores this canvas's own value even while an ancestor decides the order; sortingOrder() then
// keeps returning the ancestor's.
void Canvas::setSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    RefreshPass();
}

void Canvas::setOverrideSorting(bool value) {
    if (value == overrideSorting_) return;
    overrideSorting_ = value;
    // The graphics below move between this canvas's list and an ancestor's, so both must be built
    // again.
    InvalidateAll();
    RefreshPass();
}

float Canvas::scaleFactor() const { return rootCanvas()->scaleFactor_; }

void Canvas::setScaleFactor(float value) {
    // Zero, negative, infinite and NaN values are ignored and the old factor stays.
    if (value > 0.f && std::isfinite(value)) scaleFactor_ = value;
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    // Null stands for plain screen coordinates. A ScreenSpaceCamera canvas without a camera also
    // gives null, which matches Draw treating it like an overlay.
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (Camera* c = root->worldCamera.get()) return c;
    return root->renderMode == RenderMode::WorldSpace ? Camera::main() : nullptr;
}

int Canvas::PassOrder() const {
    if (renderMode == RenderMode::WorldSpace && isRootCanvas()) return RenderSystem::kCameraPassOrder + 1;
    // The clamp bounds how far an order can shift the pass: 40000 is placed as 32767.
    return RenderSystem::kOverlayPassOrder + std::clamp(sortingOrder_, -32768, 32767);
}

// Keeps one pass exactly while the canvas is active and sorts itself. It must run after a change
// to either condition or to the order; an unchanged order keeps the existing pass.
void Canvas::RefreshPass() {
    bool draws = isActiveAndEnabled() && sortingCanvas() == this;
    if (!draws) {
        if (pass_) RenderSystem::RemovePass(pass_);
        pass_ = 0;
        return;
    }
    int order = PassOrder();
    if (pass_ && order == passOrder_) return;
    if (pass_) RenderSystem::RemovePass(pass_);
    // The pass holds a handle, not a pointer, so a callback that finds its canvas gone does
    // nothing.
    Handle<Canvas> self(this);
    pass_ = RenderSystem::AddPass(order, [self](Renderer2D& r) {
        if (Canvas* c = self.get()) {
            CanvasUpdate::Perform(CanvasUpdate::Stage::Render);
            // Asked after Perform, so a canvas disabled or put under another's sorting during the
            // update is not drawn.
            if (c->isActiveAndEnabled() && c->sortingCanvas() == c) c->Draw(r);
        }
    });
    passOrder_ = order;
}

void Canvas::UpdateRootTransform() {
    Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.get() : nullptr;
    Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    if (cam) {
        Rect pr = cam->pixelRect();
        // An empty camera rectangle falls back to the whole screen, which also keeps a zero height
        // out of the division below.
        if (pr.width > 0.f && pr.height > 0.f) screen = {pr.width, pr.height};
    }
    float s = scaleFactor_;
    if (auto* scaler = EnabledOn<CanvasScaler>(sceneObject())) {
        s = scaler->ScaleFor(screen, Screen::dpi());
        referencePixelsPerUnit = scaler->referencePixelsPerUnit;
    }
    // Written as a negated comparison so that NaN is caught as well.
    if (!(s > 0.f) || !std::isfinite(s)) s = 1.f;
    scaleFactor_ = s;

    RectTransform* rt = rectTransform();
    if (!rt) return;
    rt->setAnchorMin({0.f, 0.f});
    rt->setAnchorMax({0.f, 0.f});
    rt->setPivot({0.5f, 0.5f});
    // The size is in canvas units: a 1920 by 1080 screen at factor 1.5 gives 1280 by 720.
    rt->setSizeDelta({screen.x / s, screen.y / s});

    Vector3 position{screen.x * 0.5f, screen.y * 0.5f, 0.f};
    Quaternion rotation = Quaternion::identity();
    float worldScale = s;
    if (cam) {
        Transform* ct = cam->transform();
        position = ct->position() + ct->forward() * planeDistance;
        rotation = ct->rotation();
        // The height the camera sees at planeDistance; with an orthographic camera the distance
        // doesn't matter.
        float viewHeight = cam->orthographic ? 2.f * cam->orthographicSize
                                             : 2.f * planeDistance * std::tan(cam->fieldOfView * kDeg2Rad * 0.5f);
        // Makes the canvas fill the view exactly. With orthographicSize 5, 1080 pixels and factor
        // 1.5, the scale is 10 * 1.5 / 1080, and 720 units times that is 10 again.
        worldScale = viewHeight * s / screen.y;
    }
    // Written only on a real difference, since a move stamps the tree and would force a rebuild
    // every time.
    if (!Near(rt->position(), position)) rt->setPosition(position);
    if (!(rt->rotation() == rotation)) rt->setRotation(rotation);
    Vector3 parentScale = rt->parent() ? rt->parent()->lossyScale() : Vector3::one();
    // Cancels the parent's scale: a wanted 1 under a parent scaled 2 becomes 0.5. A parent scale
    // near zero is left out of the division.
    auto div = [](float a, float b) { return std::fabs(b) > 1e-8f ? a / b : a; };
    Vector3 local{div(worldScale, parentScale.x), div(worldScale, parentScale.y), div(worldScale, parentScale.z)};
    if (!Near(rt->localScale(), local)) rt->setLocalScale(local);
}

bool Canvas::UpToDate(bool forDrawing) const {
    const Transform* t = transform();
    // A build made only for ordering has no draw operations, so it can't serve drawing; one made
    // for drawing serves both.
    if (!built_ || (forDrawing && !builtForDrawing_)) return false;
    if (t->subtreeStamp() != builtStamp_ || t->version() != builtVersion_) return false;
    // Rebuild watches only canvas groups and masks, and the cast below relies on it: another
    // watched type needs a branch of its own here.
    for (const Watched& w : watched_) {
        const Component* c = w.component.get();
        if (!c) return false;
        if (auto* g = dynamic_cast<const CanvasGroup*>(c)) {
            if (!(g->alpha == w.alpha) || g->ignoreParentGroups != w.flag) return false;
        } else if (static_cast<const Mask*>(c)->showMaskGraphic != w.flag) {
            return false;
        }
    }
    return true;
}

void Canvas::Rebuild(bool forDrawing) {
    // Moves, activation, components coming, going or switched, and reordering all stamp the tree;
    // plain fields are compared. Meshes are not built here: each graphic keeps its own.
    if (UpToDate(forDrawing)) return;
    built_ = true;
    builtForDrawing_ = forDrawing;
    builtStamp_ = transform()->subtreeStamp();
    builtVersion_ = transform()->version();
    watched_.clear();
    graphics_.clear();
    ops_.clear();
    usesStencil_ = false;
    int depth = 0;
    const Matrix4x4 rootWorld = transform()->localToWorldMatrix();
    const Matrix4x4 toCanvas = rootWorld.inverse();

    // Passed by value down the walk, so what one branch changes never reaches its siblings.
    struct State {
        Matrix4x4 world;
        float alpha = 1.f;
        bool clipped = false;
        Rect clip;
        std::uint8_t stencil = 0;
        GraphicRaycaster* raycaster = nullptr;  // valid while ordering: nothing runs in between
        Canvas* canvas = nullptr;  // the nearest canvas, nested ones included
    };
    // The lambda receives itself as `self` in order to recurse. The canvas's own object skips the
    // active and nested-canvas tests, or an overriding canvas would stop at itself.
    auto visit = [&](auto& self, SceneObject* o, State st, bool isRoot) -> void {
        if (!isRoot && !o->activeSelf()) return;
        // One look at the object's components: each type's roles are known after its first visit.
        Canvas* nested = nullptr;
        GraphicRaycaster* raycaster = nullptr;
        CanvasGroup* group = nullptr;
        bool rectMask = false;
        Graphic* g = nullptr;
        Mask* mask = nullptr;
        for (const auto& up : o->components()) {
            Component* c = up.get();
            if (!c) continue;
            const std::uint32_t roles = RolesOf(*c);
            if (!roles) continue;
            if ((roles & kRoleCanvas) && !nested) nested = static_cast<Canvas*>(c);
            if ((roles & kRoleGraphicRaycaster) && !raycaster && c->enabled()) raycaster = static_cast<GraphicRaycaster*>(c);
            if ((roles & kRoleCanvasGroup) && !group && c->enabled()) group = static_cast<CanvasGroup*>(c);
            if ((roles & kRoleRectMask2D) && c->enabled()) rectMask = true;
            if ((roles & kRoleGraphic) && !g) g = static_cast<Graphic*>(c);
            if ((roles & kRoleMask) && !mask && c->enabled()) mask = static_cast<Mask*>(c);
        }
        if (!isRoot && nested) {
            // A disabled nested canvas hides its whole subtree, not just its own graphics.
            if (!nested->enabled()) return;
            if (nested->overrideSorting_) return;  // drawn by its own pass
            st.canvas = nested;
        }
        if (raycaster) st.raycaster = raycaster;
        if (group) watched_.push_back({Handle<Component>(group), group->alpha, group->ignoreParentGroups});
        // Alphas multiply down the tree: 0.5 inside 0.5 gives 0.25, or 0.5 when the inner group
        // ignores its parents.
        if (group) st.alpha = group->ignoreParentGroups ? group->alpha : st.alpha * group->alpha;
        RectTransform* rt = RectTransform::Of(o);
        // Applied before this object's graphic is recorded, so the rectangle cuts that graphic as
        // well as the children. A rotated rectangle clips to its enclosing bounds.
        if (forDrawing && rt && rectMask) {
            Rect r = BoundsIn(toCanvas * st.world, rt->rect());
            st.clip = st.clipped ? Intersect(st.clip, r) : r;
            st.clipped = true;
        }
        if (g && !g->enabled()) g = nullptr;
        // A mask's shape is its graphic's mesh, so without an enabled graphic it masks nothing.
        if (!g) mask = nullptr;
        if (mask) watched_.push_back({Handle<Component>(mask), 0.f, mask->showMaskGraphic});
        if (g) {
            // Parents are numbered before their children and siblings in order, so a higher depth
            // is drawn later. A mask graphic that isn't shown still takes a number.
            g->depth_ = depth;
            g->drawnBy_ = st.canvas;
            graphics_.push_back({g, depth, Handle<GraphicRaycaster>(st.raycaster), st.world});
            ++graphicsOrdered_;
            ++depth;
            if (forDrawing && (!mask || mask->showMaskGraphic))
                ops_.push_back({DrawOp::Kind::Draw, g, st.world, st.alpha, st.clipped, st.clip, st.stencil});
        }
        // The mask's own graphic keeps the outer state in `st`; only its children get the deeper
        // level and tighter clip in `inner`.
        State inner = st;
        // The level is one byte: at 255 another mask would wrap to 0, so it is left out and its
        // children stay at 255.
        if (forDrawing && mask && st.stencil < 255) {
            usesStencil_ = true;
            inner.stencil = static_cast<std::uint8_t>(st.stencil + 1);
            ops_.push_back({DrawOp::Kind::PushMask, g, st.world, st.alpha, st.clipped, st.clip, inner.stencil});
            // Nested masks only intersect through their bounds.
            if (rt) {
                Rect r = BoundsIn(toCanvas * st.world, rt->rect());
                inner.clip = inner.clipped ? Intersect(inner.clip, r) : r;
                inner.clipped = true;
            }
        }
        for (Transform* child : o->transform()->children()) {
            if (!child->sceneObject()->activeSelf()) continue;  // nothing under it is ordered or drawn
            State cs = inner;
            // Built from the parent's matrix already at hand, one multiplication per child.
            cs.world = inner.world * Matrix4x4::TRS(child->localPosition(), child->localRotation(), child->localScale());
            self(self, child->sceneObject(), cs, false);
        }
        // Comes after the children and only when a PushMask was recorded, which keeps the two
        // paired.
        if (forDrawing && mask && inner.stencil != st.stencil)
            ops_.push_back({DrawOp::Kind::PopMask, g, st.world, st.alpha, st.clipped, st.clip, inner.stencil});
    };
    State root;
    root.world = rootWorld;
    root.canvas = this;
    visit(visit, sceneObject(), root, true);
}

void Canvas::DrawGraphic(Renderer2D& r, const DrawOp& op, const Matrix4x4& canvasWorld, const Matrix4x4& worldToCanvas) {
    Graphic* g = op.graphic.get();
    if (!g) return;
    const Mesh& mesh = g->GetMesh(scaleFactor());
    if (mesh.triangles.empty()) return;
    Color tint = g->crossFadeColor();
    tint.a *= op.alpha;
    // Only plain draws are skipped when fully transparent; a mask's shape must still reach the
    // stencil, or its children would have nothing to show through.
    if (tint.a <= 0.f && op.kind == DrawOp::Kind::Draw) return;
    const Texture* texture = g->mainTexture();
    auto* maskable = dynamic_cast<MaskableGraphic*>(g);
    // A MaskableGraphic can opt out of rectangle clipping; other graphics are clipped whenever the
    // operation is.
    bool clipped = op.clipped && (!maskable || maskable->maskable);
    if (!clipped) {
        r.DrawMesh(mesh, texture, op.world, tint);
        return;
    }
    static thread_local Mesh cut;
    cut.Clear();
    // The clip rectangle is in canvas space, so the mesh is moved there first and the result is
    // drawn with the canvas's matrix instead of op.world.
    MeshClipper::ClipMeshToRect(mesh, worldToCanvas * op.world, op.clip, cut);
    if (!cut.triangles.empty()) r.DrawMesh(cut, texture, canvasWorld, tint);
}

void Canvas::Draw(Renderer2D& r) {
    Camera* cam = nullptr;
    if (renderMode != RenderMode::ScreenSpaceOverlay) {
        cam = worldCamera.get();
        if (!cam && renderMode == RenderMode::WorldSpace) cam = Camera::main();
        // A world-space canvas can't be placed without a camera and draws nothing; a
        // ScreenSpaceCamera one goes on in pixels.
        if (!cam && renderMode == RenderMode::WorldSpace) return;
    }
    r.Begin();
    const int w = r.targetWidth(), h = r.targetHeight();
    if (cam) {
        Rect pr = cam->pixelRect();
        r.SetViewport(static_cast<int>(std::lround(pr.x)), static_cast<int>(std::lround(pr.y)),
                      static_cast<int>(std::lround(pr.width)), static_cast<int>(std::lround(pr.height)));
        r.SetViewProjection(cam->projectionMatrix() * cam->worldToCameraMatrix());
    } else {
        r.SetViewport(0, 0, w, h);
        // One unit per pixel from the bottom left, the space in which UpdateRootTransform places a
        // canvas without a camera.
        r.SetViewProjection(Renderer2D::Ortho(0.f, static_cast<float>(w), 0.f, static_cast<float>(h)));
    }
    if (usesStencil_) r.ClearStencil(0);
    const Matrix4x4 canvasWorld = transform()->localToWorldMatrix();
    const Matrix4x4 worldToCanvas = canvasWorld.inverse();
    for (const DrawOp& op : ops_) {
        switch (op.kind) {
            case DrawOp::Kind::Draw:
                DrawGraphic(r, op, canvasWorld, worldToCanvas);
                break;
            case DrawOp::Kind::PushMask:
                // op.stencil already counts this mask: an outermost mask writes 1 and its children
                // are tested against 1, a mask inside it uses 2.
                r.BeginMask(op.stencil);
                DrawGraphic(r, op, canvasWorld, worldToCanvas);
                r.EndMask();
                r.SetStencil(StencilState::Inside(op.stencil));
                break;
            case DrawOp::Kind::PopMask: {
                // Draws the same shape again at the level outside the mask: leaving level 2
                // returns to testing for 1, and leaving level 1 turns the test off.
                auto below = static_cast<std::uint8_t>(op.stencil - 1);
                r.BeginMask(below);
                DrawGraphic(r, op, canvasWorld, worldToCanvas);
                r.EndMask();
                r.SetStencil(below ? StencilState::Inside(below) : StencilState::Disabled());
                break;
            }
        }
    }
    r.End();
}

// The sortingOrder field reads ownSortingOrder, because sortingOrder() may answer with an
// ancestor's value.
SK_REGISTER(Canvas) {
    RegisterComponent<Canvas, Behaviour>("Canvas")
        .Field("renderMode", &Canvas::renderMode)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit)
        .Property("overrideSorting", &Canvas::overrideSorting, &Canvas::setOverrideSorting)
        .Property("sortingOrder", &Canvas::ownSortingOrder, &Canvas::setSortingOrder);
}

}  // namespace sk::ui
