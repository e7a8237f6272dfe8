#include "game/levels/ForceUpDirect.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Transform.h"
#include "game/mechanics/SpringBone.h"

void ForceUpDirect::Update() {
    sk::Transform* t = transform();
    // The turn that brings its up onto the world's up, as setting the up direction does.
    t->setRotation(ORVEX::FromToRotation(t->up(), sk::Vector3::up()) * t->rotation());
}

SK_REGISTER(ForceUpDirect) { sk::RegisterComponent<ForceUpDirect, sk::Behaviour>("ForceUpDirect"); }
