#pragma once
#include <string>

#include "engine/core/MessageArg.h"
#include "engine/core/TypeRegistry.h"

namespace sk {

// A call by name at a time of a clip: when playback passes `time`, `functionName` is called on the
// components of the animated object (with `arg` when given). Authored as
// {"time": 0.5, "function": "DoEvent", "arg": "Open"}; "arg" may be text, a number or true/false.
struct AnimationEvent {
    float time = 0.f;
    std::string functionName;
    MessageArg arg;
};

template <>
struct FieldCodec<AnimationEvent> {
    static void Read(AnimationEvent& out, const Json& j, ReadContext& ctx);
    static Json Write(const AnimationEvent& e, WriteContext& ctx);
};

}  // namespace sk
