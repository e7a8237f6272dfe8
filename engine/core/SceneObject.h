#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/MessageArg.h"
#include "engine/core/Object.h"

namespace sk {

class Component;
class Transform;
class Scene;
struct TypeInfo;

// A named object in a scene: a transform, components, a tag and a layer, active or not.
class SceneObject final : public Object {
public:
    // A new active object at the root of the active scene (or of `scene`).
    static SceneObject* Create(const std::string& name = "New Object", Scene* scene = nullptr);
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

    bool activeSelf() const { return activeSelf_; }
    // Kept up to date by SetActive and reparenting, so asking costs nothing at any depth.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Objects whose active-in-hierarchy state was worked out again, since the start (for tests).
    static std::uint64_t activationUpdates() { return activationUpdates_; }
    // Deactivating disables every component below it and ends their sequences.
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    // Adds a component; on an active object its Awake and OnEnable run before this returns.
    template <typename T>
    T* AddComponent() {
        return static_cast<T*>(AddComponentInstance(std::unique_ptr<Component>(new T()), std::type_index(typeid(T))));
    }
    // By registered type name; null (with a log line) for an unknown or non-component type.
    Component* AddComponent(const std::string& typeName);
    Component* AddComponent(const TypeInfo& type);

    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(c.get())) out.push_back(t);
        return out;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    Component* GetComponent(const std::string& typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls a method registered under `method` on every component of this object.
    void SendMessage(const std::string& method, const MessageArg& arg = {}, bool requireReceiver = true);
    // The same on this object and every active object below it.
    void BroadcastMessage(const std::string& method, const MessageArg& arg = {}, bool requireReceiver = true);

    // The first active object of that name in the loaded scenes, or a path "Parent/Child".
    static SceneObject* Find(const std::string& nameOrPath);
    static std::vector<SceneObject*> FindWithTag(const std::string& tag);
    // Every active object of the loaded scenes, in creation order.
    static std::vector<SceneObject*> AllActive();

    // Keeps the object (a root object; a child's root is kept) across single scene loads.
    static void DontDestroyOnLoad(SceneObject* object);

    // Copies `original` (its whole tree, its components and their fields; references inside the tree
    // point at the copy, others are kept), under `parent`, and runs Awake/OnEnable before returning.
    static SceneObject* Instantiate(const SceneObject* original, Transform* parent = nullptr,
                                    bool worldPositionStays = false);

private:
    friend class World;
    friend class Transform;
    friend class Scene;
    friend class SceneIO;
    SceneObject();
    Component* AddComponentInstance(std::unique_ptr<Component> component, std::type_index type);
    static bool IsGone(const Component* c);
    void CollectChildren(std::vector<SceneObject*>& out, bool includeInactive) const;
    std::size_t ChildCount() const;
    SceneObject* ChildObject(std::size_t index) const;
    SceneObject* ParentObject() const;
    // Works out this object's state from its parent's, and the same below it where it changed.
    void UpdateActiveInHierarchy();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    static inline std::uint64_t activationUpdates_ = 0;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace sk

namespace sk {
template <typename T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (std::size_t i = 0, n = ChildCount(); i < n; ++i) {
        SceneObject* o = ChildObject(i);
        if (!includeInactive && !o->activeSelf()) continue;
        if (auto* t = o->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}
template <typename T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    std::vector<SceneObject*> objects{const_cast<SceneObject*>(this)};
    CollectChildren(objects, includeInactive);
    for (auto* o : objects)
        for (auto* t : o->GetComponents<T>()) out.push_back(t);
    return out;
}
template <typename T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->ParentObject())
        if (o == this || o->activeInHierarchy())
            if (auto* c = o->GetComponent<T>()) return c;
    return nullptr;
}
}  // namespace sk
