/*
 * Waits for a release of the button outside the user interface, then stops the unit's animation
 * and tells the controller. The controller later asks IsFinish how close the target came to rest.
 */
#include "game/levels/GModeClickStopUnit.h"

#include "engine/animation/Animation.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/levels/DragPointer.h"
#include "game/levels/GModeClickStopController.h"

bool GModeClickStopUnit::IsFinish() const {
    // A missing object or mark counts as a miss. The limit itself is a hit: with a threshold of 1,
    // a target 1 unit off still passes.
    if (!targetObject || !targetPosition) return false;
    return DragPointer::PlanarDistance(targetObject->transform()->position(), targetPosition->position()) <=
           thresholdDistance;
}

void GModeClickStopUnit::Update() {
    if (!sk::Input::GetMouseButtonUp(0)) return;
    if (sk::ui::EventSystem* events = sk::ui::EventSystem::current(); events && events->IsPointerOverGameObject())
        return;
    // Disabled before the handover, so this unit takes no further release.
    SetEnabled(false);
    if (auto* animation = sceneObject()->GetComponentInChildren<sk::Animation>()) animation->Stop();
    if (auto* controller = sceneObject()->GetComponentInParent<GModeClickStopController>()) controller->ShowNext();
}

SK_REGISTER(GModeClickStopUnit) {
    sk::RegisterComponent<GModeClickStopUnit, sk::Behaviour>("GModeClickStopUnit")
        .Field("targetObject", &GModeClickStopUnit::targetObject)
        .Field("targetPosition", &GModeClickStopUnit::targetPosition)
        .Field("thresholdDistance", &GModeClickStopUnit::thresholdDistance);
}
