/*
 * Registers the record that ties a curve to a named property and checks, after reading, that such
 * a property can be animated.
 */
#include "engine/animation/AnimationClipCurve.h"

#include "engine/animation/AnimatedProperty.h"
#include "engine/core/FieldCodec.h"

namespace sk {

void AnimationClipCurve::Validate(ReadContext& ctx) {
    std::string error;
    // Empty names get a message of their own. The path is not checked, as no object tree is at
    // hand here.
    if (type.empty() || property.empty()) ctx.Error("a clip curve needs a \"type\" and a \"property\"");
    else if (!AnimatedProperty::Check(type, property, error)) ctx.Error(error);
}

SK_REGISTER(AnimationClipCurve) {
    RegisterRecord<AnimationClipCurve>("AnimationClipCurve")
        .Field("path", &AnimationClipCurve::path)
        .Field("type", &AnimationClipCurve::type)
        .Field("property", &AnimationClipCurve::property)
        .Field("curve", &AnimationClipCurve::curve)
        .AfterRead(&AnimationClipCurve::Validate);
}

}  // namespace sk
