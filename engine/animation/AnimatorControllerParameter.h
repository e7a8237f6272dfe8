#pragma once
#include <string>

#include "engine/core/Json.h"
#include "engine/core/SerializeContext.h"
#include "engine/core/TypeRegistry.h"

namespace sk {

// Authored by name: "Float", "Int", "Bool", "Trigger".
enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

const char* ParameterTypeName(AnimatorControllerParameterType type);

template <>
struct FieldCodec<AnimatorControllerParameterType> {
    static void Read(AnimatorControllerParameterType& out, const Json& j, ReadContext& ctx);
    static Json Write(AnimatorControllerParameterType v, WriteContext&) { return ParameterTypeName(v); }
};

// A parameter of an animator controller: {"name": "Blend", "type": "Float", "default": 0}.
// Triggers have no default; a trigger stays set until a transition uses it up.
struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    Json defaultJson;  // "default": a number (Float, Int) or true/false (Bool)

    float defaultValue() const;
    void Validate(ReadContext& ctx);
};

}  // namespace sk
