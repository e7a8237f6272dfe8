/*
 * Turns drag events into sideways camera steps. In mode None the idle pan stops when a drag begins
 * and starts again when it ends; the drag itself moves the camera in every mode, unless a scripted
 * move is running.
 */
#include "game/meta/RoomDragController.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEventData.h"
#include "game/meta/RoomSceneManager.h"

namespace {
using Mode = RoomSceneManager::EOpenMode;
}

void RoomDragController::OnBeginDrag(sk::PointerEventData&) {
    RoomSceneManager* manager = RoomSceneManager::Instance();
    if (!manager || manager->IsMove() || RoomSceneManager::CurrentOpenMode != Mode::None) return;
    manager->CameraMainMotion(false);
}

void RoomDragController::OnDrag(sk::PointerEventData& e) {
    RoomSceneManager* manager = RoomSceneManager::Instance();
    sk::Camera* camera = sk::Camera::main();
    if (!manager || !camera || manager->IsMove()) return;
    sk::Transform* t = camera->transform();
    const float d = e.delta.x;  // along the screen's right
    // The minus sign moves the camera against the finger: a delta of 10 with a frame time of 0.02
    // and dragSpeed 1 moves it 0.2 to the left.
    const sk::Vector3 step = t->right() * (-d * sk::Time::deltaTime() * dragSpeed);
    t->setPosition(manager->ClampCameraPosition(t->position() + step));
}

void RoomDragController::OnEndDrag(sk::PointerEventData&) {
    RoomSceneManager* manager = RoomSceneManager::Instance();
    if (!manager || manager->IsMove() || RoomSceneManager::CurrentOpenMode != Mode::None) return;
    manager->CameraMainMotion(true);
}

SK_REGISTER(RoomDragController) {
    sk::RegisterComponent<RoomDragController, sk::Behaviour>("RoomDragController").Field("dragSpeed", &RoomDragController::dragSpeed);
}
