#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/MessageArg.h"
#include "engine/core/SerializeContext.h"

namespace sk {

class Component;
class Resource;
class Object;

struct FieldInfo {
    std::string name;
    // `self` points at the registered type (use TypeInfo::FromObject for objects).
    std::function<void(void* self, const Json& value, ReadContext& ctx)> read;
    std::function<Json(const void* self, WriteContext& ctx)> write;
    // Typed access for code that writes fields by name every frame (animation, tweens): the value's
    // C++ type, and a copy of the value out of or into `self` through a value of exactly that type.
    // Only plain values (numbers, switches, enumerations, vectors, colours, rotations) have them.
    std::type_index valueType = typeid(void);
    std::function<void(const void* self, void* out)> get;
    std::function<void(void* self, const void* in)> set;
};

struct MethodInfo {
    std::string name;
    // False, with `error` set, when the argument does not fit the method.
    std::function<bool(void* self, const MessageArg& arg, std::string& error)> call;
};

enum class TypeKind { Component, Asset, Record, Other };

struct TypeInfo {
    std::string name;
    std::type_index cpp = typeid(void);
    std::type_index baseCpp = typeid(void);
    TypeKind kind = TypeKind::Other;
    std::function<std::unique_ptr<Component>()> newComponent;
    std::function<std::shared_ptr<Resource>()> newAsset;
    std::function<std::shared_ptr<void>()> newRecord;
    std::function<void*(Object*)> fromObject;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // Run after a settings asset or record of this type has read its fields (cross-checks of
    // authored content report through `ctx`).
    std::function<void(void* self, ReadContext& ctx)> afterRead;

    const TypeInfo* base() const;
    bool IsA(const TypeInfo& other) const;
    bool IsA(std::string_view otherName) const;
    // Walk the type and its bases, most derived first.
    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;
    // Every field, base types' fields first, in declaration order.
    std::vector<std::pair<const TypeInfo*, const FieldInfo*>> AllFields() const;
    void* FromObject(Object* object) const { return fromObject ? fromObject(object) : nullptr; }
    // The field and the type that declares it (for the pointer its accessors expect).
    std::pair<const TypeInfo*, const FieldInfo*> LocateField(std::string_view fieldName) const;

    enum class CallResult { Called, NoSuchMethod, BadArgument };
    // Calls a registered method on `target` (an object of this type) by name.
    CallResult Call(Object* target, std::string_view method, const MessageArg& arg, std::string& error) const;

private:
    mutable const TypeInfo* baseCache_ = nullptr;
    mutable bool baseResolved_ = false;
};

class TypeRegistry {
public:
    static TypeInfo& Add(TypeInfo info);
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    template <typename T>
    static const TypeInfo* Find() { return Find(std::type_index(typeid(T))); }
    // The registered type of a live object (its most derived registered type).
    static const TypeInfo* OfObject(const Object& object);
    static std::vector<const TypeInfo*> All();
};

// ---- Argument conversion for calls by name ----
template <typename A>
bool ConvertMessageArg(const MessageArg& arg, A& out) {
    if constexpr (std::is_same_v<A, std::string>) {
        if (auto* s = std::get_if<std::string>(&arg)) { out = *s; return true; }
        return false;
    } else if constexpr (std::is_same_v<A, bool>) {
        if (auto* b = std::get_if<bool>(&arg)) { out = *b; return true; }
        if (auto* i = std::get_if<int>(&arg)) { out = *i != 0; return true; }
        return false;
    } else if constexpr (std::is_integral_v<A> || std::is_enum_v<A>) {
        if (auto* i = std::get_if<int>(&arg)) { out = static_cast<A>(*i); return true; }
        return false;
    } else if constexpr (std::is_floating_point_v<A>) {
        if (auto* f = std::get_if<float>(&arg)) { out = static_cast<A>(*f); return true; }
        if (auto* i = std::get_if<int>(&arg)) { out = static_cast<A>(*i); return true; }
        return false;
    } else {
        static_assert(sizeof(A) == 0, "unsupported argument type for a call by name");
    }
}

template <typename T>
class TypeBuilder;

// Field codecs: how a member type is read from and written to JSON. Specialised in FieldCodec.h.
template <typename V, typename Enable = void>
struct FieldCodec;

template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <typename M, typename C>
    TypeBuilder& Field(std::string name, M C::*member) {
        CheckFieldName(name);
        FieldInfo f;
        f.name = name;
        f.read = [member](void* self, const Json& j, ReadContext& ctx) {
            FieldCodec<M>::Read(static_cast<T*>(self)->*member, j, ctx);
        };
        f.write = [member](const void* self, WriteContext& ctx) -> Json {
            return FieldCodec<M>::Write(static_cast<const T*>(self)->*member, ctx);
        };
        f.valueType = typeid(M);
        if constexpr (std::is_trivially_copyable_v<M>) {
            f.get = [member](const void* self, void* out) { *static_cast<M*>(out) = static_cast<const T*>(self)->*member; };
            f.set = [member](void* self, const void* in) { static_cast<T*>(self)->*member = *static_cast<const M*>(in); };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A field behind a getter and a setter.
    template <typename V, typename C1, typename C2, typename A>
    TypeBuilder& Property(std::string name, V (C1::*get)() const, void (C2::*set)(A)) {
        using Value = std::decay_t<V>;
        FieldInfo f;
        f.name = name;
        f.read = [get, set](void* self, const Json& j, ReadContext& ctx) {
            T* t = static_cast<T*>(self);
            Value v = (t->*get)();
            FieldCodec<Value>::Read(v, j, ctx);
            (t->*set)(v);
        };
        f.write = [get](const void* self, WriteContext& ctx) -> Json {
            return FieldCodec<Value>::Write((static_cast<const T*>(self)->*get)(), ctx);
        };
        f.valueType = typeid(Value);
        if constexpr (std::is_trivially_copyable_v<Value>) {
            f.get = [get](const void* self, void* out) { *static_cast<Value*>(out) = (static_cast<const T*>(self)->*get)(); };
            f.set = [set](void* self, const void* in) { (static_cast<T*>(self)->*set)(*static_cast<const Value*>(in)); };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <typename R, typename C>
    TypeBuilder& Method(std::string name, R (C::*fn)()) {
        info_.methods.push_back({std::move(name), [fn](void* self, const MessageArg&, std::string&) {
                                     (static_cast<T*>(self)->*fn)();
                                     return true;
                                 }});
        return *this;
    }

    template <typename R, typename C, typename A>
    TypeBuilder& Method(std::string name, R (C::*fn)(A)) {
        using Arg = std::decay_t<A>;
        info_.methods.push_back({std::move(name), [fn](void* self, const MessageArg& arg, std::string& error) {
                                     Arg value{};
                                     if (!ConvertMessageArg<Arg>(arg, value)) {
                                         error = "argument " + DescribeMessageArg(arg) + " does not fit";
                                         return false;
                                     }
                                     (static_cast<T*>(self)->*fn)(value);
                                     return true;
                                 }});
        return *this;
    }

    // Called after the fields of an asset or record were read: void Validate(ReadContext&).
    template <typename C>
    TypeBuilder& AfterRead(void (C::*fn)(ReadContext&)) {
        info_.afterRead = [fn](void* self, ReadContext& ctx) { (static_cast<T*>(self)->*fn)(ctx); };
        return *this;
    }

    const TypeInfo& info() const { return info_; }

private:
    // "type", "id" and "enabled" are the keys of a component's own description in content.
    void CheckFieldName(const std::string& name) const {
        if (info_.kind == TypeKind::Component && (name == "type" || name == "id" || name == "enabled"))
            Log::Error(info_.name + ": a field cannot be called \"" + name + "\" (content could not set it)");
    }
    TypeInfo& info_;
};

namespace detail {
template <typename T, typename Base>
TypeInfo MakeTypeInfo(std::string name, TypeKind kind) {
    TypeInfo info;
    info.name = std::move(name);
    info.cpp = typeid(T);
    if constexpr (!std::is_void_v<Base>) {
        static_assert(std::is_base_of_v<Base, T>, "registered base must be a base class");
        info.baseCpp = typeid(Base);
    }
    info.kind = kind;
    if constexpr (std::is_base_of_v<Object, T>) {
        info.fromObject = [](Object* o) -> void* { return static_cast<void*>(static_cast<T*>(o)); };
    }
    return info;
}
}  // namespace detail

// Register a component type: RegisterComponent<MyComp, Behaviour>("MyComp").Field(...).Method(...);
template <typename T, typename Base>
TypeBuilder<T> RegisterComponent(std::string name) {
    TypeInfo info = detail::MakeTypeInfo<T, Base>(std::move(name), TypeKind::Component);
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) info.newComponent = [] { return std::unique_ptr<Component>(new T()); };
    return TypeBuilder<T>(TypeRegistry::Add(std::move(info)));
}

// Register a settings-asset type (loaded from "Resources/<path>.json").
template <typename T, typename Base>
TypeBuilder<T> RegisterAsset(std::string name) {
    TypeInfo info = detail::MakeTypeInfo<T, Base>(std::move(name), TypeKind::Asset);
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) info.newAsset = [] { return std::shared_ptr<Resource>(std::make_shared<T>()); };
    return TypeBuilder<T>(TypeRegistry::Add(std::move(info)));
}

// Register a plain data record (nested in fields, saved as JSON).
template <typename T, typename Base = void>
TypeBuilder<T> RegisterRecord(std::string name) {
    TypeInfo info = detail::MakeTypeInfo<T, Base>(std::move(name), TypeKind::Record);
    info.newRecord = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    return TypeBuilder<T>(TypeRegistry::Add(std::move(info)));
}

// Register any other type whose methods are called by name (dialogue tasks and the like).
template <typename T, typename Base = void>
TypeBuilder<T> RegisterType(std::string name) {
    return TypeBuilder<T>(TypeRegistry::Add(detail::MakeTypeInfo<T, Base>(std::move(name), TypeKind::Other)));
}

// One registration per type, run at start-up: SK_REGISTER(MyComp) { RegisterComponent<...>(...)...; }
#define SK_REGISTER_CONCAT2(a, b) a##b
#define SK_REGISTER_CONCAT(a, b) SK_REGISTER_CONCAT2(a, b)
#define SK_REGISTER(Tag)                                                            \
    static void SK_REGISTER_CONCAT(skRegister_, Tag)();                             \
    namespace {                                                                     \
    const int SK_REGISTER_CONCAT(skRegistered_, Tag) = (SK_REGISTER_CONCAT(skRegister_, Tag)(), 0); \
    }                                                                               \
    static void SK_REGISTER_CONCAT(skRegister_, Tag)()

}  // namespace sk
