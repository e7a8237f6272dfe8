#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/SerializeContext.h"
#include "engine/dialogue/BBAccess.h"
#include "engine/dialogue/BBVariable.h"

namespace sk {

// The typed variables of one dialogue tree, by name. Authored as
//   {"speed": {"type": "float", "value": 0.5}, "door": {"type": "Transform", "value": {"ref": 7}}}
// Types: "bool", "int", "float", "string", "Vector2", "Vector3", "Vector4", "Color", any value type
// added with RegisterValueType, "SceneObject", and any registered component type (a reference).
class Blackboard {
public:
    Blackboard() = default;
    Blackboard(const Blackboard&) = delete;
    Blackboard& operator=(const Blackboard&) = delete;

    BBVariable* Find(std::string_view name) const;
    // Shared with the bindings that use it, so a binding never outlives its variable.
    std::shared_ptr<BBVariable> FindShared(std::string_view name) const;
    const std::vector<std::shared_ptr<BBVariable>>& variables() const { return variables_; }

    // A new variable of a type named as in content; null, with `error` set, when the type is unknown
    // or the name already taken.
    BBVariable* AddVariable(const std::string& name, const std::string& typeName, std::string* error = nullptr);
    template <typename T>
    BBVariable* Add(const std::string& name, const T& value);

    // The value of `name`; `fallback` when there is no such variable or it holds another type (logged).
    template <typename T>
    T Get(std::string_view name, T fallback = T{}) const;
    // Writes `name`, adding the variable when there is none; false (logged) when it holds another type.
    template <typename T>
    bool Set(std::string_view name, const T& value);

    // Replaces every variable (bindings made before keep the old ones).
    void Read(const Json& j, ReadContext& ctx);
    Json Write(WriteContext& ctx) const;

    // Makes `typeName` usable for variables and bindings of T (read and written as a field of T).
    template <typename T>
    static void RegisterValueType(const std::string& typeName) {
        AddValueType(typeName, typeid(T), [](const std::string& name, const std::string& type) {
            return std::unique_ptr<BBVariable>(std::make_unique<BBValue<T>>(name, type));
        });
    }
    using ValueFactory = std::function<std::unique_ptr<BBVariable>(const std::string& name, const std::string& type)>;
    static void AddValueType(const std::string& typeName, std::type_index type, ValueFactory factory);
    // A variable of the type named as in content, not attached to any blackboard; null when unknown.
    static std::unique_ptr<BBVariable> NewVariable(const std::string& name, const std::string& typeName);

    // The blackboard whose tree is being read: bindings ({"bind": "name"}) resolve against it.
    static Blackboard* Reading();
    class ReadScope {
    public:
        explicit ReadScope(Blackboard* blackboard);
        ~ReadScope();
        ReadScope(const ReadScope&) = delete;
        ReadScope& operator=(const ReadScope&) = delete;

    private:
        Blackboard* previous_;
    };

private:
    static void WarnMismatch(const BBVariable& v, const std::string& wanted);
    std::vector<std::shared_ptr<BBVariable>> variables_;
};

template <typename T>
BBVariable* Blackboard::Add(const std::string& name, const T& value) {
    if (Find(name)) {
        Log::Error("blackboard variable \"" + name + "\" already exists");
        return nullptr;
    }
    auto v = BBAccess<T>::Make(name);
    if (!v) {
        Log::Error("blackboard variable \"" + name + "\": type " + BBAccess<T>::TypeName() + " is not registered");
        return nullptr;
    }
    BBAccess<T>::Set(*v, value);
    variables_.push_back(std::move(v));
    return variables_.back().get();
}

template <typename T>
T Blackboard::Get(std::string_view name, T fallback) const {
    BBVariable* v = Find(name);
    if (!v) return fallback;
    if (!BBAccess<T>::Fits(*v)) {
        WarnMismatch(*v, BBAccess<T>::TypeName());
        return fallback;
    }
    return BBAccess<T>::Get(*v);
}

template <typename T>
bool Blackboard::Set(std::string_view name, const T& value) {
    BBVariable* v = Find(name);
    if (!v) return Add(std::string(name), value) != nullptr;
    if (!BBAccess<T>::Fits(*v)) {
        WarnMismatch(*v, BBAccess<T>::TypeName());
        return false;
    }
    if (!BBAccess<T>::Set(*v, value)) {
        Log::Warning("blackboard variable \"" + v->name() + "\" cannot hold that object");
        return false;
    }
    return true;
}

}  // namespace sk
