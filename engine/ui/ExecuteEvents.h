#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Guard.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace sk::ui {

// Delivery of one UI event to the components of an object that implement its handler interface H.
// Only components that are active and enabled get it; each call runs inside the exception boundary.
class ExecuteEvents {
public:
    template <typename H, typename F>
    static bool Execute(SceneObject* target, F&& call) {
        if (!target) return false;
        std::vector<Handle<Component>> receivers;
        for (Component* c : target->GetComponents<Component>())
            if (dynamic_cast<H*>(c) && c->isActiveAndEnabled()) receivers.emplace_back(c);
        for (auto& h : receivers) {
            Component* c = h.get();
            if (!c || !c->isActiveAndEnabled()) continue;
            Guarded(EventName(), c, [&] { call(*dynamic_cast<H*>(c)); });
        }
        return !receivers.empty();
    }

    template <typename H>
    static bool CanHandle(const SceneObject* object) {
        if (!object) return false;
        for (Component* c : object->GetComponents<Component>())
            if (dynamic_cast<H*>(c) && c->isActiveAndEnabled()) return true;
        return false;
    }

    // The object itself or its nearest ancestor that handles H, or null.
    template <typename H>
    static SceneObject* GetEventHandler(SceneObject* root) {
        for (Transform* t = root ? root->transform() : nullptr; t; t = t->parent())
            if (CanHandle<H>(t->sceneObject())) return t->sceneObject();
        return nullptr;
    }

    // Delivers to GetEventHandler<H>(root); answers that object (null when none took it).
    template <typename H, typename F>
    static SceneObject* ExecuteHierarchy(SceneObject* root, F&& call) {
        SceneObject* handler = GetEventHandler<H>(root);
        if (handler) Execute<H>(handler, call);
        return handler;
    }

private:
    static std::string_view EventName() { return "UI event"; }
};

}  // namespace sk::ui
