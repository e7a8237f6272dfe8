/*
 * Keeps the named variables of a blackboard and the table of plain value types they can have. A
 * type name leads to a factory, and a C++ type leads back to its name, which is how BBAccess
 * creates variables for a T. Names outside the table are tried as scene object or component
 * references. ReadScope publishes a blackboard for the current thread while a tree is read, so
 * that parameter codecs can bind to its variables through Reading().
 */
#include "engine/dialogue/Blackboard.h"

#include <map>

#include "engine/core/Math.h"

namespace sk {
namespace {

// Two directions of one mapping, name to factory and C++ type to name; entries are added to both
// together.
struct ValueTypes {
    std::map<std::string, Blackboard::ValueFactory, std::less<>> byName;
    std::map<std::type_index, std::string> names;
};

template <typename T>
void AddBuiltIn(ValueTypes& types, const std::string& name) {
    types.byName[name] = [](const std::string& var, const std::string& type) {
        return std::unique_ptr<BBVariable>(std::make_unique<BBValue<T>>(var, type));
    };
    types.names.emplace(std::type_index(typeid(T)), name);
}

ValueTypes& Types() {
    // Built on first use, so types can be registered from static initializers whatever order they
    // run in.
    static ValueTypes types = [] {
        ValueTypes t;
        AddBuiltIn<bool>(t, "bool");
        AddBuiltIn<int>(t, "int");
        AddBuiltIn<float>(t, "float");
        AddBuiltIn<std::string>(t, "string");
        AddBuiltIn<Vector2>(t, "Vector2");
        AddBuiltIn<Vector3>(t, "Vector3");
        AddBuiltIn<Vector4>(t, "Vector4");
        AddBuiltIn<Color>(t, "Color");
        return t;
    }();
    return types;
}

// One per thread, so trees read on different threads do not see each other's blackboard.
thread_local Blackboard* tReading = nullptr;

}  // namespace

namespace detail {
const std::string* BlackboardValueTypeName(std::type_index type) {
    auto& names = Types().names;
    auto it = names.find(type);
    // The pointer stays valid as more types are added, since a std::map does not move its
    // elements.
    return it == names.end() ? nullptr : &it->second;
}

std::unique_ptr<BBVariable> NewBlackboardValue(const std::string& name, const std::string& typeName) {
    auto& byName = Types().byName;
    auto it = byName.find(typeName);
    return it == byName.end() ? nullptr : it->second(name, typeName);
}
}  // namespace detail

void Blackboard::AddValueType(const std::string& typeName, std::type_index type, ValueFactory factory) {
    auto& types = Types();
    // Either half being taken refuses the whole registration, and the first one stays. A second
    // name for float is rejected even if that name is new.
    if (types.byName.count(typeName) || types.names.count(type)) {
        Log::Error("blackboard value type registered twice: " + typeName);
        return;
    }
    types.byName[typeName] = std::move(factory);
    types.names.emplace(type, typeName);
}

std::unique_ptr<BBVariable> Blackboard::NewVariable(const std::string& name, const std::string& typeName) {
    // Plain value types win over references, so a value type registered under a component's name
    // would hide that component.
    if (auto v = detail::NewBlackboardValue(name, typeName)) return v;
    if (typeName == "SceneObject") return std::make_unique<BBReference>(name, nullptr);
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (type && type->kind == TypeKind::Component) return std::make_unique<BBReference>(name, type);
    return nullptr;
}

BBVariable* Blackboard::Find(std::string_view name) const {
    for (auto& v : variables_)
        if (v->name() == name) return v.get();
    return nullptr;
}

// Shares ownership, so a BBParameter bound to the variable keeps it alive even after Read clears
// the list.
std::shared_ptr<BBVariable> Blackboard::FindShared(std::string_view name) const {
    for (auto& v : variables_)
        if (v->name() == name) return v;
    return nullptr;
}

BBVariable* Blackboard::AddVariable(const std::string& name, const std::string& typeName, std::string* error) {
    auto fail = [&](std::string message) -> BBVariable* {
        if (error) *error = std::move(message);
        return nullptr;
    };
    if (name.empty()) return fail("a blackboard variable needs a name");
    // Find and FindShared return the first match, so names have to be unique.
    if (Find(name)) return fail("blackboard variable \"" + name + "\" already exists");
    auto v = NewVariable(name, typeName);
    if (!v) return fail("unknown blackboard variable type \"" + typeName + "\"");
    variables_.push_back(std::move(v));
    return variables_.back().get();
}

void Blackboard::Read(const Json& j, ReadContext& ctx) {
    // Parameters bound earlier still hold the old variable objects and must be bound again to see
    // the new ones.
    variables_.clear();
    if (j.is_null()) return;
    if (!j.is_object()) {
        ctx.Error("expected an object of variables, found " + std::string(j.type_name()));
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        ReadContext::PathScope scope(ctx, it.key());
        const Json& desc = it.value();
        if (!desc.is_object() || !desc.contains("type") || !desc["type"].is_string()) {
            ctx.Error("a blackboard variable is {\"type\": name, \"value\": value}");
            continue;
        }
        for (auto key = desc.begin(); key != desc.end(); ++key)
            if (key.key() != "type" && key.key() != "value") ctx.Error("unknown key \"" + key.key() + "\" of a variable");
        std::string error;
        // Without a "value" the variable keeps its initial state: T{} for a plain value, an empty
        // handle for a reference.
        BBVariable* v = AddVariable(it.key(), desc["type"].get<std::string>(), &error);
        if (!v) {
            ReadContext::PathScope typeScope(ctx, "type");
            ctx.Error(error);
            continue;
        }
        if (desc.contains("value")) {
            ReadContext::PathScope valueScope(ctx, "value");
            v->Read(desc["value"], ctx);
        }
    }
}

Json Blackboard::Write(WriteContext& ctx) const {
    Json out = Json::object();
    // A float named speed is written as "speed": {"type": "float", "value": 2.5}, the shape Read
    // expects.
    for (auto& v : variables_) out[v->name()] = Json{{"type", v->typeName()}, {"value", v->Write(ctx)}};
    return out;
}

void Blackboard::WarnMismatch(const BBVariable& v, const std::string& wanted) {
    Log::Warning("blackboard variable \"" + v.name() + "\" is " + v.typeName() + ", not " + wanted);
}

Blackboard* Blackboard::Reading() { return tReading; }

// Remembering the previous blackboard lets scopes nest, provided they end in reverse order on the
// thread that opened them.
Blackboard::ReadScope::ReadScope(Blackboard* blackboard) : previous_(tReading) { tReading = blackboard; }
Blackboard::ReadScope::~ReadScope() { tReading = previous_; }

}  // namespace sk
