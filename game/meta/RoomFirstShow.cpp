/*
 * Awaits the manager's tour as a nested sequence, then hands control back to the manager.
 */
#include "game/meta/RoomFirstShow.h"

#include "engine/core/FieldCodec.h"
#include "game/meta/RoomSceneManager.h"

void RoomFirstShow::Start() { StartSequence(Tour()); }

sk::Sequence RoomFirstShow::Tour() {
    RoomSceneManager* manager = RoomSceneManager::Instance();
    if (!manager) co_return;
    co_await manager->FirstShowCameraMotion();
    // Looked up again because the manager may have gone during the tour.
    if (RoomSceneManager* m = RoomSceneManager::Instance()) m->FinishFirstShow();
}

SK_REGISTER(RoomFirstShow) { sk::RegisterComponent<RoomFirstShow, sk::Behaviour>("RoomFirstShow"); }
