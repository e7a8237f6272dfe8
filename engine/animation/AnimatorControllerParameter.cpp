/*
 * Names the parameter types, checks authored defaults and turns them into the float a parameter
 * starts with. The default stays raw JSON, so its check waits until the whole record, type
 * included, has been read. Validate reports a default of the wrong kind, while defaultValue
 * accepts what it can convert and otherwise answers 0.
 */
#include "engine/animation/AnimatorControllerParameter.h"

#include <cmath>

#include "engine/core/FieldCodec.h"

namespace sk {

const char* ParameterTypeName(AnimatorControllerParameterType type) {
    switch (type) {
        case AnimatorControllerParameterType::Float: return "Float";
        case AnimatorControllerParameterType::Int: return "Int";
        case AnimatorControllerParameterType::Bool: return "Bool";
        case AnimatorControllerParameterType::Trigger: return "Trigger";
    }
    return "Float";
}

void FieldCodec<AnimatorControllerParameterType>::Read(AnimatorControllerParameterType& out, const Json& j,
                                                       ReadContext& ctx) {
    // Anything but a string becomes an empty name here, which matches no type; the error is
    // reported and out is left unchanged.
    const std::string s = j.is_string() ? j.get<std::string>() : std::string();
    if (s == "Float") out = AnimatorControllerParameterType::Float;
    else if (s == "Int") out = AnimatorControllerParameterType::Int;
    else if (s == "Bool") out = AnimatorControllerParameterType::Bool;
    else if (s == "Trigger") out = AnimatorControllerParameterType::Trigger;
    else ctx.Error("a parameter type is \"Float\", \"Int\", \"Bool\" or \"Trigger\", not " + j.dump());
}

// A trigger starts unset whatever the JSON holds. Booleans become 1 or 0, and numbers are rounded
// unless the type is Float: 2.6 stays 2.6 for a Float but becomes 3 for an Int.
float AnimatorControllerParameter::defaultValue() const {
    if (type == AnimatorControllerParameterType::Trigger) return 0.f;
    if (defaultJson.is_boolean()) return defaultJson.get<bool>() ? 1.f : 0.f;
    if (defaultJson.is_number()) {
        float v = defaultJson.get<float>();
        return type == AnimatorControllerParameterType::Float ? v : std::round(v);
    }
    return 0.f;
}

void AnimatorControllerParameter::Validate(ReadContext& ctx) {
    if (name.empty()) ctx.Error("a parameter needs a name");
    // Leaving out the default is allowed for every type; defaultValue then gives 0.
    if (defaultJson.is_null()) return;
    switch (type) {
        case AnimatorControllerParameterType::Float:
            if (!defaultJson.is_number()) ctx.Error("the default of Float \"" + name + "\" is a number");
            break;
        case AnimatorControllerParameterType::Int:
            // The JSON number must be written as an integer: 2 passes, 2.0 does not.
            if (!defaultJson.is_number_integer()) ctx.Error("the default of Int \"" + name + "\" is a whole number");
            break;
        case AnimatorControllerParameterType::Bool:
            if (!defaultJson.is_boolean()) ctx.Error("the default of Bool \"" + name + "\" is true or false");
            break;
        case AnimatorControllerParameterType::Trigger:
            ctx.Error("Trigger \"" + name + "\" has no default");
            break;
    }
}

SK_REGISTER(AnimatorControllerParameter) {
    RegisterRecord<AnimatorControllerParameter>("AnimatorControllerParameter")
        .Field("name", &AnimatorControllerParameter::name)
        .Field("type", &AnimatorControllerParameter::type)
        .Field("default", &AnimatorControllerParameter::defaultJson)
        .AfterRead(&AnimatorControllerParameter::Validate);
}

}  // namespace sk
