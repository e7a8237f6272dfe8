/*
 * Creates objects inside a scene, which owns them, and runs what acts on a whole object or tree:
 * activity, components, messages, lookup and copying. An object gets its transform as its first
 * component, and the hierarchy is read through the transforms. An object's own active flag is
 * combined with its parent's state into a stored hierarchy state, which is renewed before World
 * refreshes activation. Lookups go through the object lists of World's scenes in order and pass
 * over inactive objects and those waiting for destruction. Copies are made by writing the tree to
 * JSON and building it again.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneIO.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace sk {

SceneObject::SceneObject() = default;

SceneObject::~SceneObject() {
    // Components go last-first, the transform (always first) at the very end.
    while (!components_.empty()) components_.pop_back();
}

SceneObject* SceneObject::Create(const std::string& name, Scene* scene) {
    // Without a scene the active one is used, and if there is none a scene called Untitled is
    // made, so the object has an owner in either case.
    if (!scene) scene = World::activeScene();
    if (!scene) scene = World::CreateScene("Untitled");
    auto object = std::unique_ptr<SceneObject>(new SceneObject());
    SceneObject* o = object.get();
    o->name_ = name;
    o->scene_ = scene;
    scene->objects_.push_back(std::move(object));
    scene->roots_.push_back(o);
    auto transform = std::unique_ptr<Component>(new Transform());
    transform->owner_ = o;
    o->transform_ = static_cast<Transform*>(transform.get());
    o->components_.push_back(std::move(transform));
    World::ObjectCreated(o);
    return o;
}

// A parent is settled before its children join the list, so each child reads an up-to-date parent
// state. If the parent goes inactive, a child that was itself switched off computes false as
// before, and its subtree is skipped. The starting object goes on to its children even when its
// own state is the same.
void SceneObject::UpdateActiveInHierarchy() {
    // Without recursion: a tree may be as deep as content allows.
    std::vector<SceneObject*> todo{this};
    while (!todo.empty()) {
        SceneObject* o = todo.back();
        todo.pop_back();
        ++activationUpdates_;
        SceneObject* parent = o->ParentObject();
        const bool active = o->activeSelf_ && (!parent || parent->activeInHierarchy_);
        // Below an object whose state did not change every state is still right.
        if (active == o->activeInHierarchy_ && o != this) continue;
        o->activeInHierarchy_ = active;
        for (Transform* child : o->transform_->children()) todo.push_back(child->sceneObject());
    }
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (transform_) transform_->MarkSubtreeChanged();
    UpdateActiveInHierarchy();
    World::RefreshActivation(this);
}

Component* SceneObject::AddComponentInstance(std::unique_ptr<Component> component, std::type_index) {
    Component* c = component.get();
    c->owner_ = this;
    // Owner and list entry are in place before World is told, so code run by the activation finds
    // the component on its object.
    components_.push_back(std::move(component));
    if (transform_) transform_->MarkSubtreeChanged();
    World::ComponentAdded(c);
    World::ActivateComponent(c);
    return c;
}

Component* SceneObject::AddComponent(const std::string& typeName) {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) {
        Log::Error("AddComponent: unknown component type \"" + typeName + "\"");
        return nullptr;
    }
    return AddComponent(*type);
}

Component* SceneObject::AddComponent(const TypeInfo& type) {
    if (type.kind != TypeKind::Component || !type.newComponent) {
        Log::Error("AddComponent: \"" + type.name + "\" is not a component that can be added");
        return nullptr;
    }
    return AddComponentInstance(type.newComponent(), type.cpp);
}

Component* SceneObject::GetComponent(const std::string& typeName) const {
    for (auto& c : components_) {
        if (IsGone(c.get())) continue;
        const TypeInfo* t = TypeRegistry::OfObject(*c);
        // IsA also accepts derived types, so a base name finds the first matching component in
        // list order; components of unregistered types are passed over.
        if (t && t->IsA(typeName)) return c.get();
    }
    return nullptr;
}

bool SceneObject::IsGone(const Component* c) { return c == nullptr || c->destroyed_; }

void SceneObject::CollectChildren(std::vector<SceneObject*>& out, bool includeInactive) const {
    for (Transform* t : transform_->children()) {
        SceneObject* o = t->sceneObject();
        // Skipping an inactive child also leaves out everything below it, since the recursion is
        // not entered. The test is on the child's own flag, so a call on an inactive object still
        // lists its switched-on children.
        if (!includeInactive && !o->activeSelf_) continue;
        out.push_back(o);
        o->CollectChildren(out, includeInactive);
    }
}

std::size_t SceneObject::ChildCount() const { return transform_->childCount(); }
SceneObject* SceneObject::ChildObject(std::size_t index) const { return transform_->GetChild(index)->sceneObject(); }
SceneObject* SceneObject::ParentObject() const {
    Transform* p = transform_ ? transform_->parent() : nullptr;
    return p ? p->sceneObject() : nullptr;
}

void SceneObject::SendMessage(const std::string& method, const MessageArg& arg, bool requireReceiver) {
    Handle<SceneObject> self(this);
    bool received = false;
    // A called method may destroy this object or add components, so the handle is tested before
    // each step and the size is read anew; a component added at the end is called as well.
    for (std::size_t i = 0; self && i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c && World::CallMethod(c, method, arg)) received = true;
    }
    if (!received && requireReceiver)
        Log::Error("SendMessage " + method + " has no receiver! (object \"" + name_ + "\")");
}

void SceneObject::BroadcastMessage(const std::string& method, const MessageArg& arg, bool requireReceiver) {
    std::vector<SceneObject*> objects{this};
    CollectChildren(objects, false);
    // The receivers are listed before the first call, so objects added by a callback are left out.
    // The handles tell whether a listed object has since gone, and its activity is tested again
    // when its turn comes.
    std::vector<Handle<SceneObject>> handles(objects.begin(), objects.end());
    bool received = false;
    for (auto& h : handles) {
        if (!h || !h->activeInHierarchy()) continue;
        for (std::size_t i = 0; h && i < h->components_.size(); ++i)
            if (World::CallMethod(h->components_[i].get(), method, arg)) received = true;
    }
    if (!received && requireReceiver)
        Log::Error("BroadcastMessage " + method + " has no receiver! (object \"" + name_ + "\")");
}

SceneObject* SceneObject::Find(const std::string& nameOrPath) {
    auto slash = nameOrPath.find('/');
    for (auto& scene : World::scenes()) {
        for (auto& o : scene->objects_) {
            if (!o->activeInHierarchy() || o->destroyRequested_) continue;
            if (slash == std::string::npos) {
                if (o->name_ == nameOrPath) return o.get();
            } else if (!o->transform_->parent() && o->name_ == nameOrPath.substr(0, slash)) {
                // For "Room/Lamp/Bulb" the root must be named Room, and its transform is asked for
                // "Lamp/Bulb". If that finds nothing active, the search goes on to other roots of
                // the same name.
                Transform* t = o->transform_->Find(nameOrPath.substr(slash + 1));
                if (t && t->sceneObject()->activeInHierarchy()) return t->sceneObject();
            }
        }
    }
    return nullptr;
}

std::vector<SceneObject*> SceneObject::FindWithTag(const std::string& tag) {
    std::vector<SceneObject*> out;
    for (auto& scene : World::scenes())
        for (auto& o : scene->objects_)
            if (o->tag_ == tag && o->activeInHierarchy() && !o->destroyRequested_) out.push_back(o.get());
    return out;
}

std::vector<SceneObject*> SceneObject::AllActive() {
    std::vector<SceneObject*> out;
    for (auto& scene : World::scenes())
        for (auto& o : scene->objects_)
            if (o->activeInHierarchy() && !o->destroyRequested_) out.push_back(o.get());
    return out;
}

void SceneObject::DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    // The root is what gets moved, even when a child was passed in.
    Transform* root = object->transform_->root();
    World::MoveToScene(root->sceneObject(), World::persistentScene());
}

SceneObject* SceneObject::Instantiate(const SceneObject* original, Transform* parent, bool worldPositionStays) {
    if (!original) {
        Log::Error("Instantiate: the object to copy is null");
        return nullptr;
    }
    WriteContext wctx(true);
    Json tree = SceneIO::WriteObject(*original, wctx);
    Scene* scene = parent ? parent->sceneObject()->scene() : World::activeScene();
    ReadContext rctx("copy of \"" + original->name() + "\"");
    rctx.SetExternals(wctx.externals(), wctx.externalResources());
    SceneObject* copy = nullptr;
    {
        // Name, parent, position, rotation and references are set before the deferral ends, so
        // callbacks of the copy do not meet a half-finished object.
        World::DeferActivation defer;
        copy = SceneIO::BuildObject(tree, scene, nullptr, rctx);
        if (!copy) return nullptr;
        copy->SetName(original->name() + "(Clone)");
        if (parent) {
            copy->transform_->SetParent(parent, false);
            if (worldPositionStays) {
                copy->transform_->setPosition(original->transform_->position());
                copy->transform_->setRotation(original->transform_->rotation());
            }
        } else {
            copy->transform_->setPosition(original->transform_->position());
            copy->transform_->setRotation(original->transform_->rotation());
        }
        rctx.ResolveRefs();
    }
    for (auto& e : rctx.errors()) Log::Error(e);
    return copy;
}

}  // namespace sk
