/*
 * Keeps a table from type name to factory and uses it to turn the JSON authored on a state into
 * live behaviours. Reading a spec stores its raw fields and tries them on a throwaway instance, so
 * mistakes are reported at load time. Instantiate later builds a fresh object from the same stored
 * fields. A kind must therefore be known under one name both to the factory table and to
 * TypeRegistry.
 */
#include "engine/animation/StateMachineBehaviour.h"

#include <map>

#include "engine/core/FieldCodec.h"

namespace sk {
namespace {
// Built on the first call, so a registration that runs early still finds a constructed map.
// std::less<> allows lookup by string_view without making a string.
std::map<std::string, StateMachineBehaviour::Factory, std::less<>>& Factories() {
    static std::map<std::string, StateMachineBehaviour::Factory, std::less<>> f;
    return f;
}

// Reads `fields` into `instance` through its registered type.
bool ReadInto(StateMachineBehaviour& instance, std::string_view typeName, const Json& fields, ReadContext& ctx) {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) return false;
    detail::ReadRecordFields(*type, type->FromObject(&instance), fields, ctx);
    return true;
}
}  // namespace

void StateMachineBehaviour::AddFactory(const std::string& typeName, Factory factory) {
    Factories()[typeName] = std::move(factory);
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviour::Create(std::string_view typeName) {
    auto it = Factories().find(typeName);
    return it == Factories().end() ? nullptr : it->second();
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviourSpec::Instantiate() const {
    auto instance = StateMachineBehaviour::Create(type);
    if (!instance) return nullptr;
    // The fields were checked when the controller was read.
    ReadContext ctx({}, ReadMode::Tolerant);
    ReadInto(*instance, type, fields, ctx);
    return instance;
}

void FieldCodec<StateMachineBehaviourSpec>::Read(StateMachineBehaviourSpec& out, const Json& j, ReadContext& ctx) {
    // Cleared first, so a reused spec keeps no fields from an earlier read.
    out = StateMachineBehaviourSpec();
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
        ctx.Error("a state behaviour is {\"type\": \"TypeName\", ...fields}");
        return;
    }
    out.type = j["type"].get<std::string>();
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "type") out.fields[it.key()] = *it;
    // The probe is dropped on return; only the errors it puts into ctx matter.
    auto probe = StateMachineBehaviour::Create(out.type);
    if (!probe) {
        ctx.Error("unknown state behaviour type \"" + out.type + "\"");
        return;
    }
    ReadInto(*probe, out.type, out.fields, ctx);
}

Json FieldCodec<StateMachineBehaviourSpec>::Write(const StateMachineBehaviourSpec& spec, WriteContext&) {
    Json out = Json::object();
    out["type"] = spec.type;
    for (auto it = spec.fields.begin(); it != spec.fields.end(); ++it) out[it.key()] = *it;
    return out;
}

SK_REGISTER(StateMachineBehaviour) { RegisterType<StateMachineBehaviour>("StateMachineBehaviour"); }

}  // namespace sk
