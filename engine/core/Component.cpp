/*
 * Answers for a component through its owning object, with a fallback while it has none, and tells
 * World when a component is destroyed or its enabled flag changes.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace sk {

Component::~Component() { World::ComponentGone(this); }

Transform* Component::transform() const { return owner_ ? owner_->transform() : nullptr; }

const std::string& Component::name() const {
    // Static, because the caller gets a reference that must outlive this call.
    static const std::string none;
    return owner_ ? owner_->name() : none;
}

const TypeInfo* Component::type() const { return TypeRegistry::OfObject(*this); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::SendMessage(const std::string& method, const MessageArg& arg, bool requireReceiver) const {
    if (owner_) owner_->SendMessage(method, arg, requireReceiver);
}

void Component::SetEnabledFlag(bool enabled) {
    if (enabled_ == enabled) return;
    // Set before the call, so World already sees the new state.
    enabled_ = enabled;
    World::EnabledChanged(this);
}

}  // namespace sk
