/*
 * Stores a weak handle to an object after converting it to what the variable holds. Direct sets
 * and references read from JSON both go through Set, and so through Fit.
 */
#include "engine/dialogue/BBReference.h"

#include <typeindex>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace sk {

BBReference::BBReference(std::string name, const TypeInfo* componentType)
    : BBVariable(std::move(name), componentType ? componentType->name : "SceneObject", typeid(Handle<Object>)),
      componentType_(componentType) {}

// A variable of a component type accepts a component only if it is of that type itself; its
// siblings are not searched. A scene object is searched for one.
Object* BBReference::Fit(Object* object) const {
    if (!object) return nullptr;
    auto* so = dynamic_cast<SceneObject*>(object);
    auto* comp = dynamic_cast<Component*>(object);
    if (!componentType_) return so ? so : comp ? comp->sceneObject() : nullptr;
    if (comp) {
        const TypeInfo* t = TypeRegistry::OfObject(*comp);
        if (t && t->IsA(*componentType_)) return comp;
        return nullptr;
    }
    return so ? so->GetComponent(componentType_->name) : nullptr;
}

bool BBReference::Set(Object* object) {
    if (!object) {
        // Null is a valid value that empties the variable, whereas an object that does not fit
        // leaves the old value in place.
        value_.reset();
        return true;
    }
    Object* fit = Fit(object);
    if (!fit) return false;
    value_ = Handle<Object>(fit);
    return true;
}

void BBReference::Read(const Json& j, ReadContext& ctx) {
    value_.reset();
    if (j.is_null()) return;
    if (j.is_object() && j.contains("ext") && j["ext"].is_number_integer()) {
        Set(ctx.External(j["ext"].get<std::size_t>()));
        return;
    }
    if (!j.is_object() || !j.contains("ref") || !j["ref"].is_number_integer()) {
        ctx.Error("expected a reference {\"ref\": id} or null");
        return;
    }
    // The callback captures this, so the variable has to outlive the request. It reports failure
    // for a missing object or one that does not fit.
    ctx.RequestRef(
        j["ref"].get<long long>(), [this](Object* o) { return o && Set(o) && value_; }, typeName());
}

Json BBReference::Write(WriteContext& ctx) const { return value_ ? ctx.RefTo(value_.get()) : Json(); }

}  // namespace sk
