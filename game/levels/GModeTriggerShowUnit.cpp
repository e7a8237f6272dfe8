/*
 * Reacts to one particular object entering the zone: it shows the listed objects, switches the
 * zone off and reports to the controller above it.
 */
#include "game/levels/GModeTriggerShowUnit.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "game/levels/GModeTriggerShowController.h"

void GModeTriggerShowUnit::OnTriggerEnter2D(sk::Collider2D* other) {
    // The collider must sit on the target object itself; one on a child of the target does not
    // count.
    if (!other || !triggerTarget || other->sceneObject() != triggerTarget.get()) return;
    for (auto& o : showObjects)
        if (o) o->SetActive(true);
    auto* controller = sceneObject()->GetComponentInParent<GModeTriggerShowController>();
    sceneObject()->SetActive(false);
    // Reported last, because the final zone's report ends the mode at once, and by then its
    // objects are shown.
    if (controller) controller->FinishUnit(this);
}

SK_REGISTER(GModeTriggerShowUnit) {
    sk::RegisterComponent<GModeTriggerShowUnit, sk::Behaviour>("GModeTriggerShowUnit")
        .Field("triggerTarget", &GModeTriggerShowUnit::triggerTarget)
        .Field("showObjects", &GModeTriggerShowUnit::showObjects)
        .Field("hideSelf", &GModeTriggerShowUnit::hideSelf);
}
