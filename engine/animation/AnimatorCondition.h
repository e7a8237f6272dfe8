#pragma once
#include <string>

#include "engine/core/Json.h"
#include "engine/core/SerializeContext.h"
#include "engine/core/TypeRegistry.h"

namespace sk {

// Authored by name: "If" and "IfNot" (Bool, Trigger), "Greater" and "Less" (Float, Int),
// "Equals" and "NotEqual" (Int).
enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

const char* ConditionModeName(AnimatorConditionMode mode);

template <>
struct FieldCodec<AnimatorConditionMode> {
    static void Read(AnimatorConditionMode& out, const Json& j, ReadContext& ctx);
    static Json Write(AnimatorConditionMode v, WriteContext&) { return ConditionModeName(v); }
};

// One condition of a transition: {"parameter": "action", "mode": "If"} or
// {"parameter": "Blend", "mode": "Greater", "threshold": 0.5}.
struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.f;

    int parameterIndex = -1;  // resolved by the controller
    bool Holds(float value) const;
};

}  // namespace sk
