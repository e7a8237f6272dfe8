/*
 * Draws the scene for each enabled camera in depth order. Install hooks DrawAll into the render
 * system; DrawAll opens the frame and calls DrawCamera, which reaches DrawView directly or through
 * the camera's image effects. DrawView collects the renderers and masks on the camera's layers,
 * sorts the renderers and draws them, while UpdateMasks keeps the stencil in step with the current
 * sort key. The working lists are shared by all views and refilled by each, so they describe the
 * last view that got that far.
 */
#include "engine/render/CameraPass.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/MeshDrawQueue.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteMask.h"

namespace sk {
namespace {

struct SortKey {
    int layer = 0, order = 0;
    bool operator<(const SortKey& o) const { return std::tie(layer, order) < std::tie(o.layer, o.order); }
    bool operator==(const SortKey&) const = default;
};

struct Item {
    Renderer* renderer;
    SortKey key;
    float distance;
    std::uint64_t sequence;
};

// A mask and the span of sort keys it acts on; a global one acts on every key. `entered` and
// `left` record whether it was handled at its start and end, and only go from false to true within
// a view.
struct MaskItem {
    SpriteMask* mask;
    bool global;
    SortKey back, front;
    bool entered = false, left = false;
};

// Kept between frames so that the per-frame pass allocates nothing once warm.
struct PassState {
    std::vector<Item> items;
    std::vector<MaskItem> masks;
    std::vector<const Renderer*> lastOrder;
};

// One state serves every view, so a renderer's Draw must not start another camera: that would
// clear the item list while DrawView is looping over it.
PassState& P() {
    static PassState p;
    return p;
}

// The stencil holds a count of covering masks: inside means 1 or more, outside exactly 0. Keep
// leaves the count unchanged for later renderers.
constexpr StencilState kInsideMask{true, StencilCompare::LessEqual, 1, 0xFF, 0x00, StencilOp::Keep};
constexpr StencilState kOutsideMask{true, StencilCompare::Equal, 0, 0xFF, 0x00, StencilOp::Keep};

using DrawFn = void (*)(Renderer2D&, const Camera&, Renderer&);

void DrawMask(Renderer2D& r, const Camera& camera, MaskItem& m, bool add, DrawFn draw) {
    r.SetShader(nullptr);
    r.SetProperties(nullptr);
    // Counting, not setting a flag, lets masks overlap: where two cover a pixel, taking one out
    // leaves 1. Removal has to draw the same shape with the same cutoff as the addition, or counts
    // stay behind.
    r.BeginMask({true, StencilCompare::Always, 0, 0xFF, 0xFF, add ? StencilOp::Increment : StencilOp::Decrement},
                m.mask->alphaCutoff);
    draw(r, camera, *m.mask);
    r.EndMask();
}

// Before the renderers sorted at `key`: the stencil counts, per pixel, the masks whose range
// holds `key` (ranges run from just after their back bound up to their front bound).
void UpdateMasks(Renderer2D& r, const Camera& camera, std::vector<MaskItem>& masks, const SortKey& key, DrawFn draw) {
    // Keys must arrive in ascending order, as a mask that has left never returns. With back order
    // 0 and front order 5 in one layer, a mask goes in before the first renderer at order 1 to 5
    // and comes out before the first at 6 or more.
    for (MaskItem& m : masks)
        if (m.entered && !m.left && !m.global && m.front < key) {
            DrawMask(r, camera, m, false, draw);
            m.left = true;
        }
    for (MaskItem& m : masks) {
        if (m.entered || !(m.global || m.back < key)) continue;
        m.entered = true;
        if (!m.global && m.front < key) {
            m.left = true;  // its whole range lies between two renderers: nothing to mask
            continue;
        }
        DrawMask(r, camera, m, true, draw);
    }
}

}  // namespace

void CameraPass::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    RenderSystem::AddPass(RenderSystem::kCameraPassOrder, [](Renderer2D& r) { DrawAll(r); });
}

void CameraPass::DrawRenderer(Renderer2D& renderer, const Camera& camera, Renderer& what) { what.Draw(renderer, camera); }

const std::vector<const Renderer*>& CameraPass::lastDrawOrder() { return P().lastOrder; }

void CameraPass::DrawAll(Renderer2D& r) {
    const std::vector<Camera*> cameras = Camera::allCameras();
    r.Begin();
    // A frame no camera draws into shows black, not whatever the last one held.
    if (std::none_of(cameras.begin(), cameras.end(), [](Camera* c) { return c->targetTexture == nullptr; }))
        r.Clear(Color::black());
    // Later cameras have greater depth, so they draw over earlier ones where viewports overlap.
    for (Camera* camera : cameras) DrawCamera(r, *camera);
    r.SetTarget(nullptr);
    r.End();
}

namespace {
// A counter, not a flag: Camera::Render can nest DrawCamera, and the inner call's end must not
// make drawing() false for the outer one.
int g_drawing = 0;
}  // namespace

bool CameraPass::drawing() { return g_drawing > 0; }

void CameraPass::DrawCamera(Renderer2D& r, Camera& camera) {
    if (!camera.sceneObject()) return;
    ++g_drawing;
    if (!ImageEffect::DrawThroughEffects(r, camera, &DrawView)) DrawView(r, camera, camera.targetTexture.get(), camera.pixelRect());
    --g_drawing;
}

void CameraPass::DrawView(Renderer2D& r, Camera& camera, RenderTexture* target, const Rect& px) {
    if (target && !target->valid()) return;  // its creation was logged
    r.SetTarget(target);
    // Rounds edges, not sizes, so adjoining viewports neither gap nor overlap: halves of an 801
    // pixel target meet at 400.5, which rounds to 401 for both.
    const int x0 = static_cast<int>(std::lround(px.xMin())), y0 = static_cast<int>(std::lround(px.yMin()));
    const int x1 = static_cast<int>(std::lround(px.xMax())), y1 = static_cast<int>(std::lround(px.yMax()));
    // Leaves before any clearing, with the target already set and lastOrder still that of an
    // earlier view.
    if (x1 <= x0 || y1 <= y0) return;
    r.SetViewport(x0, y0, x1 - x0, y1 - y0);

    PassState& p = P();
    p.items.clear();
    p.masks.clear();
    p.lastOrder.clear();
    // Unsigned, so that the default -1 has every layer bit set and shifts in a well-defined way.
    const unsigned cullingMask = static_cast<unsigned>(camera.cullingMask);
    const Transform* eye = camera.transform();
    const Vector3 eyePosition = eye->position();
    const Vector3 forward = eye->forward();
    bool interacts = false;
    for (Renderer* renderer : Renderer::enabledRenderers()) {
        const SceneObject* object = renderer->sceneObject();
        if (!object || !((cullingMask >> object->layer()) & 1u) || !renderer->drawnByCameras()) continue;
        if (renderer->isMask()) {
            // The cast depends on isMask() being true for SpriteMask objects only.
            auto* mask = static_cast<SpriteMask*>(renderer);
            p.masks.push_back({mask, !mask->isCustomRangeActive,
                               {SortingLayer::GetLayerValueFromID(mask->backSortingLayerID()), mask->backSortingOrder},
                               {SortingLayer::GetLayerValueFromID(mask->frontSortingLayerID()), mask->frontSortingOrder}});
            continue;
        }
        const Vector3 offset = renderer->transform()->position() - eyePosition;
        // Orthographic views sort by depth along the view; perspective ones by distance to the eye.
        const float distance = camera.orthographic ? Vector3::Dot(offset, forward) : offset.sqrMagnitude();
        p.items.push_back({renderer,
                           {SortingLayer::GetLayerValueFromID(renderer->sortingLayerID()), renderer->sortingOrder},
                           distance, renderer->instanceId()});
        interacts = interacts || renderer->maskInteractionForDraw() != SpriteMaskInteraction::None;
    }
    // Farther items come first within a key, so nearer ones paint over them. The perspective
    // distance stays squared, as it is only compared. Instance ids settle ties, because std::sort
    // alone could reorder equal items from frame to frame.
    std::sort(p.items.begin(), p.items.end(), [](const Item& a, const Item& b) {
        if (!(a.key == b.key)) return a.key < b.key;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.sequence < b.sequence;
    });

    switch (camera.clearFlags) {
        case Camera::ClearFlags::Skybox:
        case Camera::ClearFlags::SolidColor: r.Clear(camera.backgroundColor); break;
        // Only mask interactions read the stencil here, and canvases that mask clear their own:
        // a camera none of whose renderers interact has nothing to clear.
        case Camera::ClearFlags::Depth:
        case Camera::ClearFlags::Nothing:
            if (interacts) r.ClearStencil(0);
            break;
    }
    r.SetViewProjection(camera.projectionMatrix() * camera.worldToCameraMatrix());

    // Mask shapes are drawn only if some renderer reacts to them.
    const bool masking = interacts && !p.masks.empty();
    bool first = true;
    SortKey previous;
    for (const Item& item : p.items) {
        // Mask ranges depend on the key alone, so a run of equal keys needs one update. `first` is
        // needed because `previous` starts at layer 0, order 0, which may be the first item's own
        // key.
        if (masking && (first || !(item.key == previous))) UpdateMasks(r, camera, p.masks, item.key, &DrawRenderer);
        first = false;
        previous = item.key;
        switch (item.renderer->maskInteractionForDraw()) {
            case SpriteMaskInteraction::None: r.SetStencil(StencilState::Disabled()); break;
            case SpriteMaskInteraction::VisibleInsideMask: r.SetStencil(kInsideMask); break;
            case SpriteMaskInteraction::VisibleOutsideMask: r.SetStencil(kOutsideMask); break;
        }
        item.renderer->Draw(r, camera);
        p.lastOrder.push_back(item.renderer);
    }
    // Queued meshes are drawn after all sorted renderers and without a stencil test; they do not
    // appear in lastOrder.
    r.SetStencil(StencilState::Disabled());
    MeshDrawQueue::DrawFor(r, camera);
    // Resets what the draws may have set, so it does not carry into the next view, and flushes
    // before the caller changes target.
    r.SetShader(nullptr);
    r.SetProperties(nullptr);
    r.Flush();
}

}  // namespace sk
