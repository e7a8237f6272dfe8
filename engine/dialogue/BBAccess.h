#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/dialogue/BBReference.h"
#include "engine/dialogue/BBValue.h"

namespace sk {

namespace detail {
// The value types a blackboard knows by name (built in, plus those added with
// Blackboard::RegisterValueType).
const std::string* BlackboardValueTypeName(std::type_index type);
std::unique_ptr<BBVariable> NewBlackboardValue(const std::string& name, const std::string& typeName);
}  // namespace detail

// How a value of type T is read from, written to and checked against a blackboard variable. Plain
// values need a variable of exactly their type; handles take any reference variable whose object can
// stand for them.
template <typename T>
struct BBAccess {
    static bool Fits(const BBVariable& v) { return v.storage() == std::type_index(typeid(T)); }
    static T Get(const BBVariable& v) { return static_cast<const BBValue<T>&>(v).value; }
    static bool Set(BBVariable& v, const T& value) {
        static_cast<BBValue<T>&>(v).value = value;
        return true;
    }
    static std::unique_ptr<BBVariable> Make(const std::string& name) {
        const std::string* type = detail::BlackboardValueTypeName(typeid(T));
        return type ? detail::NewBlackboardValue(name, *type) : nullptr;
    }
    static std::string TypeName() {
        const std::string* type = detail::BlackboardValueTypeName(typeid(T));
        return type ? *type : std::string(typeid(T).name());
    }
};

template <typename U>
struct BBAccess<Handle<U>> {
    static const TypeInfo* Wanted() {
        if constexpr (std::is_base_of_v<Component, U>) return TypeRegistry::Find<U>();
        return nullptr;
    }
    static bool Fits(const BBVariable& v) {
        if (!v.isReference()) return false;
        if constexpr (std::is_base_of_v<Component, U>) {
            const TypeInfo* held = static_cast<const BBReference&>(v).componentType();
            const TypeInfo* wanted = Wanted();
            // A scene object stands for its component; a base type may hold the wanted one.
            return !held || !wanted || held->IsA(*wanted) || wanted->IsA(*held);
        }
        return true;
    }
    static Handle<U> Get(const BBVariable& v) {
        Object* o = static_cast<const BBReference&>(v).get();
        if (!o) return {};
        if (U* direct = dynamic_cast<U*>(o)) return Handle<U>(direct);
        if constexpr (std::is_same_v<U, SceneObject>) {
            if (auto* c = dynamic_cast<Component*>(o)) return Handle<U>(c->sceneObject());
        } else if constexpr (std::is_base_of_v<Component, U>) {
            SceneObject* so = dynamic_cast<SceneObject*>(o);
            if (!so)
                if (auto* c = dynamic_cast<Component*>(o)) so = c->sceneObject();
            if (so) return Handle<U>(so->template GetComponent<U>());
        }
        return {};
    }
    static bool Set(BBVariable& v, const Handle<U>& value) { return static_cast<BBReference&>(v).Set(value.get()); }
    static std::unique_ptr<BBVariable> Make(const std::string& name) {
        return std::make_unique<BBReference>(name, Wanted());
    }
    static std::string TypeName() {
        const TypeInfo* wanted = Wanted();
        return wanted ? wanted->name : std::string("SceneObject");
    }
};

}  // namespace sk
