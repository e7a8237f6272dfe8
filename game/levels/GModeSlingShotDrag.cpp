/*
 * Polls the pointer each frame and throws `shotObj` along a quick enough swipe. A press moves the
 * state from Idle to Drag and sets `m_StartPos`; from there Update measures the distance covered
 * and moves the start point up whenever the time window runs out. A throw resets the state,
 * empties `shotObj` and ends the mode.
 */
#include "game/levels/GModeSlingShotDrag.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/core/TUtility.h"
#include "game/levels/DragPointer.h"

namespace {
// Returns false and leaves `out` as it was when there is no main camera.
bool PointerWorld(sk::Vector3& out) {
    sk::Camera* camera = sk::Camera::main();
    if (!camera) return false;
    const sk::Vector3 screen = sk::Input::mousePosition();
    out = camera->ScreenToWorldPoint({screen.x, screen.y, 0.f});
    return true;
}
}  // namespace

void GModeSlingShotDrag::Awake() {
    SetEnabled(false);
    m_ShotState = EShotState::Idle;
    if (shotObj)
        if (auto* body = shotObj->GetComponent<sk::Rigidbody2D>()) body->setBodyType(sk::RigidbodyType2D::Kinematic);
}

void GModeSlingShotDrag::Begin(FinishCallback onFinish) {
    GModeBase::Begin(std::move(onFinish));
    SetEnabled(true);
    if (shotObj) shotObj->SetActive(true);
}

void GModeSlingShotDrag::Update() {
    // Also stops all polling after the throw, when `shotObj` has been emptied.
    if (!shotObj || !shotObj->activeInHierarchy()) return;
    if (m_ShotState == EShotState::Idle) {
        if (sk::Input::GetMouseButtonDown(0) && PointerWorld(m_StartPos)) {
            timeNow = 0.f;
            m_ShotState = EShotState::Drag;
        }
        return;
    }
    if (!sk::Input::GetMouseButton(0) || !PointerWorld(m_NowPos)) return;
    // Distance is tested before time, so the frame that crosses the threshold still fires. With
    // the defaults 2 and 0.2 s, a swipe at 15 units per second gets there in time, while one at 5
    // covers about 1 unit per window and never fires.
    if (DragPointer::PlanarDistance(m_StartPos, m_NowPos) > dragThreshold) {
        const sk::Vector3 dir = (m_NowPos - m_StartPos).normalized();
        if (auto* body = shotObj->GetComponent<sk::Rigidbody2D>()) {
            body->setBodyType(sk::RigidbodyType2D::Dynamic);
            // The swipe gives the direction only; the speed is `shotSpeed` however fast the finger
            // moved.
            body->setVelocity(sk::Vector2{dir.x, dir.y} * shotSpeed);
            body->AddTorque(torqueForce);
        }
        m_ShotState = EShotState::Idle;
        shotObj = nullptr;
        TUtility::Vibrate(1);
        End("");
        return;
    }
    timeNow += sk::Time::deltaTime();
    if (timeNow > timeThreshold) {
        // Measuring starts afresh from the current point, so a slow drag can still turn into a
        // flick without lifting the finger.
        m_StartPos = m_NowPos;
        timeNow = 0.f;
    }
}

// `m_ShotState` is registered, but Awake sets it back to Idle.
SK_REGISTER(GModeSlingShotDrag) {
    sk::RegisterComponent<GModeSlingShotDrag, GModeBase>("GModeSlingShotDrag")
        .Field("shotObj", &GModeSlingShotDrag::shotObj)
        .Field("shotSpeed", &GModeSlingShotDrag::shotSpeed)
        .Field("dragThreshold", &GModeSlingShotDrag::dragThreshold)
        .Field("timeThreshold", &GModeSlingShotDrag::timeThreshold)
        .Field("torqueForce", &GModeSlingShotDrag::torqueForce)
        .Field("m_ShotState", &GModeSlingShotDrag::m_ShotState);
}
