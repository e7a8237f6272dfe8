#pragma once
#include <cstdint>

namespace sk {

// How a draw mixes with what is already there (colours are premultiplied).
enum class BlendMode {
    Alpha,     // over: src + dst * (1 - src.a)
    Additive,  // src + dst
    Opaque,    // src replaces dst
};

enum class StencilCompare { Always, Never, Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };
enum class StencilOp { Keep, Zero, Replace, Increment, Decrement, Invert };

// The stencil part of a draw. Sprite masks write a reference value where the mask shape is and
// then draw only inside it (Equal) or outside it (NotEqual); nested masks can use the masks and
// increment/decrement.
struct StencilState {
    bool enabled = false;
    StencilCompare compare = StencilCompare::Always;
    std::uint8_t reference = 0;
    std::uint8_t readMask = 0xFF;
    std::uint8_t writeMask = 0xFF;
    StencilOp pass = StencilOp::Keep;

    static constexpr StencilState Disabled() { return {}; }
    static constexpr StencilState Write(std::uint8_t ref) {
        return {true, StencilCompare::Always, ref, 0xFF, 0xFF, StencilOp::Replace};
    }
    static constexpr StencilState Inside(std::uint8_t ref) {
        return {true, StencilCompare::Equal, ref, 0xFF, 0x00, StencilOp::Keep};
    }
    static constexpr StencilState Outside(std::uint8_t ref) {
        return {true, StencilCompare::NotEqual, ref, 0xFF, 0x00, StencilOp::Keep};
    }
    constexpr bool operator==(const StencilState&) const = default;
};

}  // namespace sk
