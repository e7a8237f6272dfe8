#include "game/levels/DigGoal.h"

#include "engine/core/FieldCodec.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/levels/GModeDig.h"

void DigGoal::Check(sk::Collider2D* other) {
    // Contact callbacks reach disabled components too: a goal that has decided stays quiet.
    if (!enabled() || !other || !target || !modeDig || !modeDig->enabled()) return;
    if (other->attachedRigidbody() != target.get()) return;
    SetEnabled(false);
    modeDig->End(key);
}

SK_REGISTER(DigGoal) {
    sk::RegisterComponent<DigGoal, sk::Behaviour>("DigGoal")
        .Field("modeDig", &DigGoal::modeDig)
        .Field("target", &DigGoal::target)
        .Field("key", &DigGoal::key);
}
