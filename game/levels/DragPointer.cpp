/*
 * Converts pointer positions to world points through the main camera, and gives the sound and
 * vibration feedback for a grab.
 */
#include "game/levels/DragPointer.h"

#include "engine/render/Camera.h"
#include "engine/ui/PointerEventData.h"
#include "game/core/TUtility.h"
#include "game/sound/Common.h"

bool DragPointer::WorldPoint(const sk::PointerEventData& e, sk::Vector3& out) {
    sk::Camera* camera = sk::Camera::main();
    // out is left unchanged on failure, so callers must test the result.
    if (!camera) return false;
    out = camera->ScreenToWorldPoint({e.position.x, e.position.y, 0.f});
    return true;
}

void DragPointer::Grabbed() {
    Common::PlaySoundEffect("Common:button2");
    TUtility::Vibrate(1);
}
