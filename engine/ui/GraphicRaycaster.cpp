/*
 * Collects the graphics under a pointer position and appends them to a result list, topmost first.
 * Raycast takes its candidates from the ordered lists the canvases keep, so a graphic is found
 * only once a canvas has ordered it. Flags and rectangle are tested before the filters in
 * Graphic::Raycast, and the survivors are sorted before facing and distance are worked out. The
 * priority methods and rootRaycaster tell where this raycaster stands among others.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace sk::ui {

Canvas* GraphicRaycaster::canvas() const {
    Canvas* c = GetComponent<Canvas>();
    return c && c->enabled() ? c : nullptr;
}

Camera* GraphicRaycaster::eventCamera() const {
    Canvas* c = canvas();
    return c ? c->eventCamera() : nullptr;
}

// In overlay mode a nested canvas gives its own order here and its root's order in
// renderOrderPriority; other modes take the base class's answer.
int GraphicRaycaster::sortOrderPriority() const {
    Canvas* c = canvas();
    if (c && c->rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay) return c->sortingOrder();
    return BaseRaycaster::sortOrderPriority();
}

int GraphicRaycaster::renderOrderPriority() const {
    Canvas* c = canvas();
    if (c && c->rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay) return c->rootCanvas()->sortingOrder();
    return BaseRaycaster::renderOrderPriority();
}

const BaseRaycaster* GraphicRaycaster::rootRaycaster() const {
    const BaseRaycaster* root = this;
    Canvas* c = canvas();
    // No early exit: a later match replaces an earlier one, so the outermost ancestor canvas with
    // an enabled raycaster wins, or this one if there is none.
    for (Canvas* p = c ? c->parentCanvas() : nullptr; p; p = p->parentCanvas())
        for (auto* r : p->sceneObject()->GetComponents<GraphicRaycaster>())
            if (r->enabled()) root = r;
    return root;
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    Canvas* own = canvas();
    if (!own || !own->isActiveAndEnabled()) return;
    Camera* cam = eventCamera();
    const Vector2 sp = eventData.position;
    if (cam) {
        Rect pr = cam->pixelRect();
        if (sp.x < pr.xMin() || sp.y < pr.yMin() || sp.x > pr.xMax() || sp.y > pr.yMax()) return;
    }
    Canvas* root = own->rootCanvas();
    struct Hit {
        Graphic* graphic;
        int depth;
        int sortingOrder;
    };
    std::vector<Hit> hits;
    for (Canvas* c : Canvas::all()) {
        if (!c->isActiveAndEnabled() || c->sortingCanvas() != c || c->rootCanvas() != root) continue;
        for (const auto& e : c->orderedGraphics()) {
            Graphic* g = e.graphic.get();
            // Matching the raycaster leaves the graphics of a nested canvas to that canvas's own
            // raycaster, if it has one.
            if (!g || e.raycaster.get() != this || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
            RectTransform* rt = g->rectTransform();
            if (!rt) continue;
            Vector2 local;
            Rect r = rt->rect();
            if (!RectTransformUtility::ScreenPointToLocalPoint(e.world, sp, cam, local) || local.x < r.xMin() ||
                local.x > r.xMax() || local.y < r.yMin() || local.y > r.yMax())
                continue;
            if (!g->Raycast(sp, cam)) continue;
            hits.push_back({g, e.depth, c->sortingOrder()});
        }
    }
    // Deepest (drawn last, on top) first.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        // Depth decides only between equal sorting orders: order 1 at depth 2 comes before order 0
        // at depth 9.
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    });
    Ray ray = cam ? cam->ScreenPointToRay(sp) : Ray{{sp.x, sp.y, -1e4f}, {0.f, 0.f, 1.f}};
    for (const Hit& h : hits) {
        Transform* t = h.graphic->transform();
        Vector3 forward = t->rotation() * Vector3::forward();
        Vector3 view = cam ? cam->transform()->forward() : Vector3::forward();
        // A graphic turned half round its y axis faces against the view: the dot product is -1 and
        // it is skipped.
        if (ignoreReversedGraphics && Vector3::Dot(view, forward) <= 0.f) continue;
        float distance = 0.f;
        if (cam) {
            float denom = Vector3::Dot(forward, ray.direction);
            if (std::fabs(denom) < 1e-6f) continue;
            // Where the ray meets the graphic's plane: with both directions (0, 0, 1) and the
            // plane 10 units ahead, 10 / 1 = 10. The check above keeps a nearly parallel ray from
            // dividing by almost zero; a negative result lies behind the origin.
            distance = Vector3::Dot(forward, t->position() - ray.origin) / denom;
            if (distance < 0.f) continue;
        }
        RaycastResult r;
        r.gameObject = h.graphic->sceneObject();
        r.module = this;
        r.distance = distance;
        // Counts on from what the list already held, so the index stays in step with the position
        // in a shared list.
        r.index = static_cast<float>(results.size());
        r.depth = h.depth;
        r.sortingOrder = h.sortingOrder;
        r.screenPosition = sp;
        r.worldPosition = cam ? ray.GetPoint(distance) : Vector3{sp.x, sp.y, t->position().z};
        r.worldNormal = -forward;
        results.push_back(r);
    }
}

SK_REGISTER(GraphicRaycaster) {
    RegisterComponent<GraphicRaycaster, BaseRaycaster>("GraphicRaycaster")
        .Field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics);
}

}  // namespace sk::ui
