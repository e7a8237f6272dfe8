/*
 * Converts condition modes to and from their authored names and tests a parameter's value against
 * a condition. The value arrives as a float whatever the parameter's type, so one switch over the
 * mode covers them all. The names produced for writing are the same ones accepted when reading.
 */
#include "engine/animation/AnimatorCondition.h"

#include "engine/core/FieldCodec.h"

namespace sk {

const char* ConditionModeName(AnimatorConditionMode mode) {
    switch (mode) {
        case AnimatorConditionMode::If: return "If";
        case AnimatorConditionMode::IfNot: return "IfNot";
        case AnimatorConditionMode::Greater: return "Greater";
        case AnimatorConditionMode::Less: return "Less";
        case AnimatorConditionMode::Equals: return "Equals";
        case AnimatorConditionMode::NotEqual: return "NotEqual";
    }
    return "If";
}

// A value that is not a string leaves s empty and ends in the error branch like an unknown name;
// out then keeps the mode it had.
void FieldCodec<AnimatorConditionMode>::Read(AnimatorConditionMode& out, const Json& j, ReadContext& ctx) {
    const std::string s = j.is_string() ? j.get<std::string>() : std::string();
    if (s == "If") out = AnimatorConditionMode::If;
    else if (s == "IfNot") out = AnimatorConditionMode::IfNot;
    else if (s == "Greater") out = AnimatorConditionMode::Greater;
    else if (s == "Less") out = AnimatorConditionMode::Less;
    else if (s == "Equals") out = AnimatorConditionMode::Equals;
    else if (s == "NotEqual") out = AnimatorConditionMode::NotEqual;
    else ctx.Error("a condition mode is If, IfNot, Greater, Less, Equals or NotEqual, not " + j.dump());
}

// If and IfNot ignore the threshold. Greater and Less are strict: with a threshold of 0.5, a value
// of exactly 0.5 satisfies neither.
bool AnimatorCondition::Holds(float value) const {
    switch (mode) {
        case AnimatorConditionMode::If: return value != 0.f;
        case AnimatorConditionMode::IfNot: return value == 0.f;
        case AnimatorConditionMode::Greater: return value > threshold;
        case AnimatorConditionMode::Less: return value < threshold;
        case AnimatorConditionMode::Equals: return value == threshold;
        case AnimatorConditionMode::NotEqual: return value != threshold;
    }
    return false;
}

SK_REGISTER(AnimatorCondition) {
    RegisterRecord<AnimatorCondition>("AnimatorCondition")
        .Field("parameter", &AnimatorCondition::parameter)
        .Field("mode", &AnimatorCondition::mode)
        .Field("threshold", &AnimatorCondition::threshold);
}

}  // namespace sk
