/*
 * Works in two steps: InitTarget swaps the wired Target for the component of the same object whose
 * type matches TargetType, and DoEvent invokes a method on whatever Target then holds. InitTarget
 * has to come first when Target is wired to a different component.
 */
#include "game/mechanics/AnimationEventInvoke.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

void AnimationEventInvoke::DoEvent(std::string methodName) {
    auto* behaviour = dynamic_cast<sk::Behaviour*>(Target.get());
    if (!behaviour) {
        sk::Log::Warning("AnimationEventInvoke on \"" + name() + "\": no target behaviour for \"" + methodName + "\"");
        return;
    }
    behaviour->Invoke(methodName, 0.f);
}

void AnimationEventInvoke::InitTarget() {
    sk::SceneObject* object = Target ? Target->sceneObject() : nullptr;
    // Emptied only after its object has been read, and before the search, so every early return
    // leaves no stale target.
    Target.reset();
    if (!object) return;
    for (sk::Component* c : object->GetComponents<sk::Component>()) {
        const sk::TypeInfo* type = c->type();
        // The first match settles the search, even when it is not a behaviour and Target stays
        // empty.
        if (type && type->IsA(TargetType)) {
            if (auto* b = dynamic_cast<sk::Behaviour*>(c)) Target = sk::Handle<sk::Component>(b);
            return;
        }
    }
}

SK_REGISTER(AnimationEventInvoke) {
    sk::RegisterComponent<AnimationEventInvoke, sk::Behaviour>("AnimationEventInvoke")
        .Field("Target", &AnimationEventInvoke::Target)
        .Field("TargetType", &AnimationEventInvoke::TargetType)
        .Method("DoEvent", &AnimationEventInvoke::DoEvent)
        .Method("InitTarget", &AnimationEventInvoke::InitTarget);
}
