#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/TypeRegistry.h"

namespace sk {

// What a curve or clip does outside its keys. Authored by name ("Once", "Loop", "PingPong",
// "ClampForever", "Default") or by number.
enum class WrapMode {
    Default = 0,       // the clip's own mode (on players); clamps (on curves)
    Once = 1,          // plays to the end, then stops
    Clamp = 1,
    Loop = 2,
    PingPong = 4,
    ClampForever = 8,  // holds the last pose and keeps playing
};

const char* WrapModeName(WrapMode mode);
std::optional<WrapMode> ParseWrapMode(std::string_view name);

template <>
struct FieldCodec<WrapMode> {
    static void Read(WrapMode& out, const Json& j, ReadContext& ctx);
    static Json Write(WrapMode v, WriteContext&) { return WrapModeName(v); }
};

}  // namespace sk
