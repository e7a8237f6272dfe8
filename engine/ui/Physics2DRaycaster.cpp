/*
 * Turns a pointer position into a front-to-back list of the 2D colliders under it. The camera
 * supplies the ray and part of the layer mask, physics returns the hits, and a sorting source
 * shared by all raycasters of this type adds the draw order. The sorted batch is then appended to
 * the caller's results, whose earlier entries keep their places.
 */
#include "engine/ui/Physics2DRaycaster.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"

namespace sk {
namespace {
Physics2DRaycaster::SortingSource& Source() {
    // Created on first use, so it can be set at any point during start-up. Until then it is empty
    // and hits keep sorting layer and order 0.
    static Physics2DRaycaster::SortingSource source;
    return source;
}
}  // namespace

void Physics2DRaycaster::SetSortingSource(SortingSource source) { Source() = std::move(source); }

Camera* Physics2DRaycaster::eventCamera() const { return GetComponent<Camera>(); }

int Physics2DRaycaster::finalEventMask() const {
    Camera* cam = eventCamera();
    // A layer has to be in both masks: 0b0110 and 0b0011 leave 0b0010. The default eventMask of -1
    // has all bits set and so takes whatever the camera draws.
    return cam ? (cam->cullingMask & eventMask) : eventMask;
}

void Physics2DRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    Camera* cam = eventCamera();
    if (!cam || !cam->isActiveAndEnabled()) return;
    if (!cam->pixelRect().Contains(eventData.position)) return;
    Ray ray = cam->ScreenPointToRay(eventData.position);
    // The search is as long as the gap between the clip planes: 0.5 and 100 give 99.5.
    float distance = cam->farClipPlane - cam->nearClipPlane;
    auto hits = Physics2D::GetRayIntersectionAll(ray, distance, finalEventMask());
    if (hits.empty()) return;

    // Gathered separately so the sort below cannot reorder results that were already in the list.
    std::vector<RaycastResult> mine;
    mine.reserve(hits.size());
    for (const auto& hit : hits) {
        Collider2D* c = hit.collider.get();
        if (!c) continue;
        RaycastResult r;
        r.gameObject = c->sceneObject();
        r.module = this;
        r.distance = hit.distance;
        r.worldPosition = ray.GetPoint(hit.distance);
        // Simply faces back along the ray; it says nothing about the collider's shape.
        r.worldNormal = -ray.direction;
        r.screenPosition = eventData.position;
        if (auto& source = Source()) {
            int layer = 0, order = 0;
            if (source(*c->sceneObject(), layer, order)) {
                r.sortingLayer = layer;
                r.sortingOrder = order;
            }
        }
        mine.push_back(r);
    }
    // Layer 1 at distance 9 comes before layer 0 at distance 2, since distance only decides
    // between equal layers and orders. Full ties keep the order physics returned.
    std::stable_sort(mine.begin(), mine.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.distance < b.distance;
    });
    for (auto& r : mine) {
        // Continues from what the list already holds: after three earlier results the first one
        // here gets 3.
        r.index = static_cast<float>(results.size());
        results.push_back(std::move(r));
    }
}

SK_REGISTER(Physics2DRaycaster) {
    RegisterComponent<Physics2DRaycaster, BaseRaycaster>("Physics2DRaycaster").Field("eventMask", &Physics2DRaycaster::eventMask);
}

}  // namespace sk
