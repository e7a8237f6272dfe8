/*
 * Converts an animation event between JSON and its struct. Read starts from a default event and
 * reports each bad field through the context while still reading the others, so one mistake does
 * not hide the next. Write emits the time and function name in every case, and the arg only when
 * it holds a value.
 */
#include "engine/animation/AnimationEvent.h"

#include <cmath>

namespace sk {

void FieldCodec<AnimationEvent>::Read(AnimationEvent& out, const Json& j, ReadContext& ctx) {
    out = AnimationEvent();
    if (!j.is_object()) {
        ctx.Error("an event is {\"time\": seconds, \"function\": name, \"arg\": value}");
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        ReadContext::PathScope scope(ctx, it.key());
        const Json& v = *it;
        if (it.key() == "time") {
            if (v.is_number() && std::isfinite(v.get<float>()) && v.get<float>() >= 0.f) out.time = v.get<float>();
            else ctx.Error("an event's time is a number of seconds, 0 or more");
        } else if (it.key() == "function") {
            if (v.is_string() && !v.get<std::string>().empty()) out.functionName = v.get<std::string>();
            else ctx.Error("an event's function is a method name");
        } else if (it.key() == "arg") {
            // The integer test has to come before the general number test, which integers pass
            // too: 2 is kept as an int, 2.5 as a float. A null counts as no arg.
            if (v.is_string()) out.arg = v.get<std::string>();
            else if (v.is_boolean()) out.arg = v.get<bool>();
            else if (v.is_number_integer()) out.arg = v.get<int>();
            else if (v.is_number()) out.arg = v.get<float>();
            else if (!v.is_null()) ctx.Error("an event's arg is text, a number or true/false");
        } else {
            ctx.Error("unknown event field \"" + it.key() + "\" (time, function, arg)");
        }
    }
    // An empty or non-text function was already reported in the loop, so only a missing key is
    // reported here.
    if (out.functionName.empty() && !j.contains("function")) ctx.Error("an event needs a \"function\"");
}

Json FieldCodec<AnimationEvent>::Write(const AnimationEvent& e, WriteContext&) {
    Json out = Json::object();
    out["time"] = e.time;
    out["function"] = e.functionName;
    if (auto* s = std::get_if<std::string>(&e.arg)) out["arg"] = *s;
    else if (auto* b = std::get_if<bool>(&e.arg)) out["arg"] = *b;
    else if (auto* i = std::get_if<int>(&e.arg)) out["arg"] = *i;
    else if (auto* f = std::get_if<float>(&e.arg)) out["arg"] = *f;
    return out;
}

}  // namespace sk
