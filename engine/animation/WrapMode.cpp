/*
 * Converts wrap modes to and from their authored form, a name or a number; when reading fails, the
 * error goes to the context and the output keeps its value.
 */
#include "engine/animation/WrapMode.h"

namespace sk {

// Clamp has the same value as Once, so it is written back as "Once" and cannot have a case of its
// own.
const char* WrapModeName(WrapMode mode) {
    switch (mode) {
        case WrapMode::Default: return "Default";
        case WrapMode::Once: return "Once";
        case WrapMode::Loop: return "Loop";
        case WrapMode::PingPong: return "PingPong";
        case WrapMode::ClampForever: return "ClampForever";
    }
    return "Default";
}

// Matching is exact, including upper and lower case.
std::optional<WrapMode> ParseWrapMode(std::string_view name) {
    if (name == "Default") return WrapMode::Default;
    if (name == "Once" || name == "Clamp") return WrapMode::Once;
    if (name == "Loop") return WrapMode::Loop;
    if (name == "PingPong") return WrapMode::PingPong;
    if (name == "ClampForever") return WrapMode::ClampForever;
    return std::nullopt;
}

void FieldCodec<WrapMode>::Read(WrapMode& out, const Json& j, ReadContext& ctx) {
    if (j.is_string()) {
        if (auto m = ParseWrapMode(j.get<std::string>())) out = *m;
        else ctx.Error("unknown wrap mode \"" + j.get<std::string>() + "\" (Default, Once, Loop, PingPong, ClampForever)");
        return;
    }
    if (j.is_number_integer()) {
        long long v = j.get<long long>();
        // Checked before the cast, because 3, for example, would become a mode with no name.
        if (v == 0 || v == 1 || v == 2 || v == 4 || v == 8) out = static_cast<WrapMode>(v);
        else ctx.Error("unknown wrap mode " + std::to_string(v));
        return;
    }
    ctx.Error("expected a wrap mode name, found " + std::string(j.type_name()));
}

}  // namespace sk
