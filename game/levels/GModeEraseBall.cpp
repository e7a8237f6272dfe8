/*
 * Feeds the ball's world position to the GModeEraseRoll found above it, and switches its own
 * object off when there is none.
 */
#include "game/levels/GModeEraseBall.h"

#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/levels/GModeEraseRoll.h"

void GModeEraseBall::Awake() {
    m_TargetSprite = GetComponentInParent<GModeEraseRoll>();
    if (!m_TargetSprite) sceneObject()->SetActive(false);
}

void GModeEraseBall::Update() {
    if (!m_TargetSprite) return;
    const sk::Vector3 now = transform()->position();
    if (!lastPos) {
        lastPos = now;
        return;
    }
    // lastPos stays at the first position seen, so this is the straight distance from the start,
    // not the path rolled; back inside the threshold, brushing pauses.
    if (std::hypot(now.x - lastPos->x, now.y - lastPos->y) > distanceThredhold) m_TargetSprite->CheckPoint(now);
}

SK_REGISTER(GModeEraseBall) {
    sk::RegisterComponent<GModeEraseBall, sk::Behaviour>("GModeEraseBall")
        .Field("distanceThredhold", &GModeEraseBall::distanceThredhold)
        .Field("radius", &GModeEraseBall::radius);
}
