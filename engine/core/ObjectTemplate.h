#pragma once
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/core/Resource.h"

namespace sk {

class SceneObject;
class Transform;

// An object tree kept as its description ("Resources/<path>.json" holding {"template": object}),
// instantiated as often as needed.
class ObjectTemplate : public Resource {
public:
    static std::shared_ptr<Resource> LoadResource(const std::string& path, const std::type_info& requested);
    static std::shared_ptr<ObjectTemplate> FromJson(Json description, std::string name);

    const Json& description() const { return description_; }
    const std::string& name() const { return name_; }

    // A new copy under `parent` (local transform as authored), Awake/OnEnable run before it returns.
    SceneObject* Instantiate(Transform* parent = nullptr) const;
    SceneObject* Instantiate(Vector3 position, Quaternion rotation, Transform* parent = nullptr) const;

private:
    Json description_;
    std::string name_;
};

}  // namespace sk
