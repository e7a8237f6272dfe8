/*
 * Converts between screen points and rectangles. A screen point becomes a ray, the ray is met with
 * the rectangle's plane, the hit is taken into local space and there compared with the bounds. A
 * null camera means that screen and world x and y are the same. The conversions to a plane return
 * false when the ray runs along it, and then leave their output unset.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace sk::ui {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 sp, const Camera* camera,
                                                              Vector3& world) {
    // Without a camera the ray starts at z -100 and runs straight along z, so x and y reach the
    // world point unchanged.
    Ray ray = camera ? camera->ScreenPointToRay(sp) : Ray{{sp.x, sp.y, -100.f}, {0.f, 0.f, 1.f}};
    Vector3 normal = rect.rotation() * Vector3{0.f, 0.f, -1.f};
    Vector3 origin = rect.position();
    float denom = Vector3::Dot(normal, ray.direction);
    if (std::fabs(denom) < 1e-6f) return false;
    // A negative t is accepted: for an unrotated rectangle at z -150 the ray without a camera
    // gives t = -50 and still a hit.
    float t = Vector3::Dot(normal, origin - ray.origin) / denom;
    world = ray.GetPoint(t);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 sp, const Camera* camera,
                                                              Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, sp, camera, world)) return false;
    Vector3 l = rect.InverseTransformPoint(world);
    local = {l.x, l.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 sp, const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, sp, camera, local)) return false;
    Rect r = rect.rect();
    // All four edges belong to the rectangle.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

// The same steps for a bare matrix, for callers that have no rect transform at hand.
bool RectTransformUtility::ScreenPointToLocalPoint(const Matrix4x4& m, Vector2 sp, const Camera* camera, Vector2& local) {
    Ray ray = camera ? camera->ScreenPointToRay(sp) : Ray{{sp.x, sp.y, -100.f}, {0.f, 0.f, 1.f}};
    Vector3 origin = m.MultiplyPoint({0.f, 0.f, 0.f});
    // This normal carries the matrix's scale and need not have length 1. The scale is in both dot
    // products and cancels in the division, but it does shrink denom, which the limit below has to
    // allow for.
    Vector3 normal = m.MultiplyVector({0.f, 0.f, -1.f});
    float denom = Vector3::Dot(normal, ray.direction);
    if (std::fabs(denom) < 1e-9f) return false;
    Vector3 hit = ray.GetPoint(Vector3::Dot(normal, origin - ray.origin) / denom);
    Vector3 l = m.inverse().MultiplyPoint(hit);
    local = {l.x, l.y};
    return true;
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (!camera) return {world.x, world.y};
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace sk::ui
