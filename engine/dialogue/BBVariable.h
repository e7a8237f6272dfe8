#pragma once
#include <string>
#include <typeindex>

#include "engine/core/Json.h"
#include "engine/core/SerializeContext.h"

namespace sk {

// One named, typed variable of a blackboard. `typeName` is the type as authored ("float", "Vector3",
// "Transform", "SceneObject"); `storage` the C++ type that holds the value.
class BBVariable {
public:
    BBVariable(std::string name, std::string typeName, std::type_index storage)
        : name_(std::move(name)), typeName_(std::move(typeName)), storage_(storage) {}
    BBVariable(const BBVariable&) = delete;
    BBVariable& operator=(const BBVariable&) = delete;
    virtual ~BBVariable() = default;

    const std::string& name() const { return name_; }
    const std::string& typeName() const { return typeName_; }
    std::type_index storage() const { return storage_; }
    // References to scene objects and components (kept weakly) as opposed to plain values.
    virtual bool isReference() const { return false; }

    virtual void Read(const Json& value, ReadContext& ctx) = 0;
    virtual Json Write(WriteContext& ctx) const = 0;

private:
    std::string name_;
    std::string typeName_;
    std::type_index storage_;
};

}  // namespace sk
