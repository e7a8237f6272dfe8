#pragma once
#include <string>
#include <vector>

#include "engine/core/MessageArg.h"
#include "engine/core/Object.h"

namespace sk {

class SceneObject;
class Transform;
struct TypeInfo;

// Base of everything attached to a scene object. The callbacks are called by the frame loop:
// Awake when first active, OnEnable/OnDisable as it becomes active-and-enabled or stops being so,
// Start before its first per-frame call, then Update/FixedUpdate/LateUpdate while active and enabled.
class Component : public Object {
public:
    ~Component() override;

    SceneObject* sceneObject() const { return owner_; }
    Transform* transform() const;
    const std::string& name() const;
    const TypeInfo* type() const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    // Components without an enabled switch (transforms) are always enabled.
    bool enabled() const { return enabled_; }
    bool isActiveAndEnabled() const;

    // Calls a method registered under `method` on every component of this component's object.
    void SendMessage(const std::string& method, const MessageArg& arg = {}, bool requireReceiver = true) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool hasFocus) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

protected:
    Component() = default;
    void SetEnabledFlag(bool enabled);

private:
    friend class SceneObject;
    friend class World;
    friend class SceneIO;
    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    bool live_ = false;            // active-and-enabled callbacks delivered (OnEnable ran, OnDisable not yet)
    std::int64_t liveSinceFrame_ = 0;  // no per-frame call in the frame it came alive
    std::size_t registryIndex_ = static_cast<std::size_t>(-1);
};

}  // namespace sk

#include "engine/core/SceneObject.h"

namespace sk {
template <typename T>
T* Component::GetComponent() const { return owner_ ? owner_->GetComponent<T>() : nullptr; }
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_ ? owner_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <typename T>
T* Component::GetComponentInParent() const { return owner_ ? owner_->GetComponentInParent<T>() : nullptr; }
}  // namespace sk
