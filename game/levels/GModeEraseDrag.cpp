/*
 * Stamps the inherited brush along the pointer's path while the button is held over a collider.
 * Update compares the pointer with lastPos in screen pixels, fills the step with points from
 * Beizier and passes each to CheckScreenPoint. Reaching the finish rate calls End through
 * OnEraserEndEvent.
 */
#include "game/levels/GModeEraseDrag.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/core/TUtility.h"
#include "game/sound/Common.h"

GModeEraseDrag::GModeEraseDrag() {
    DefaultShow = true;
    m_BrushSize = 50;
    m_FinishRate = 90;
}

void GModeEraseDrag::Awake() {
    // Both assignments come before the base Awake, which reads DefaultShow while preparing the
    // copy; a false value loaded from the scene is overridden.
    DefaultShow = true;
    OnEraserEndEvent = [this] { End(""); };
    GModeEraseBase::Awake();
}

void GModeEraseDrag::ShowHandle(bool show) {
    if (handleObj) handleObj->sceneObject()->SetActive(show);
}

void GModeEraseDrag::Update() {
    if (!sk::Input::GetMouseButton(0)) {
        twoPoints = false;
        ShowHandle(false);
        return;
    }
    sk::Camera* camera = sk::Camera::main();
    if (!camera) return;
    const sk::Vector3 screen = sk::Input::mousePosition();
    worldPos = camera->ScreenToWorldPoint(screen);
    if (handleObj) {
        ShowHandle(true);
        handleObj->setPosition({worldPos.x, worldPos.y, 0.f});
    }
    // A zero-length ray: whatever collider lies under the point.
    hit = sk::Physics2D::Raycast({worldPos.x, worldPos.y}, {0.f, 0.f});
    // twoPoints and lastPos survive a gap between colliders, so a stroke that comes back with the
    // button still held is joined across it.
    if (!hit) return;
    const sk::Vector2 cur{screen.x, screen.y};
    if (twoPoints && sk::Vector2::Distance(lastPos, cur) > threshold) {
        // One segment per radius pixels: 60 pixels at radius 12 give 5, and 300 would give 25 but
        // are capped at 10.
        const int n = std::clamp(static_cast<int>(sk::Vector2::Distance(lastPos, cur) / radius), 1, 10);
        points = Beizier(penultPos, lastPos, cur, n);
        // A stamp here can end the mode; the points left over are then ignored because isEndEraser
        // is set.
        for (const sk::Vector2& p : points) CheckScreenPoint({p.x, p.y, 0.f});
        lastPos = cur;
        if (points.size() >= 3) penultPos = points[points.size() - 2];
        TUtility::Vibrate(1);
        Common::PlaySoundEffect("Common:erase");
        return;
    }
    // The first contact, or a step no longer than threshold, only moves the reference point and
    // clears nothing.
    twoPoints = true;
    lastPos = cur;
}

std::vector<sk::Vector2> GModeEraseDrag::Beizier(sk::Vector2 start, sk::Vector2 mid, sk::Vector2 end, int segments) {
    const int n = std::max(segments, 1);
    std::vector<sk::Vector2> out;
    out.reserve(static_cast<std::size_t>(n) + 1);
    out.push_back(mid);
    for (int k = 1; k < n; ++k) {
        const float t = static_cast<float>(k + 1) / static_cast<float>(n);
        const float u = 1.f - t;
        // A quadratic curve from mid to end with start as its control point. At t = 0.4 the
        // weights are 0.36, 0.48 and 0.16, which add up to 1.
        out.push_back(mid * (u * u) + start * (2.f * t * u) + end * (t * t));
    }
    out.push_back(end);
    return out;
}

void GModeEraseDrag::End(std::string key) {
    // EndMode bypasses GModeEraseBase::End, which would add a second vibration.
    EndMode(std::move(key));
    TUtility::Vibrate(2);
    ShowHandle(false);
}

SK_REGISTER(GModeEraseDrag) {
    sk::RegisterComponent<GModeEraseDrag, GModeEraseBase>("GModeEraseDrag")
        .Field("threshold", &GModeEraseDrag::threshold)
        .Field("radius", &GModeEraseDrag::radius)
        .Field("handleObj", &GModeEraseDrag::handleObj);
}
