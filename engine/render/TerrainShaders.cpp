// The shaders of the destructible sand: the face that shows the sand through its mask, and the brush
// whose passes stamp clip shapes into that mask.
//
// Mask channels: r = sand present, g = the untouched crust (dug and refilled sand has none and looks
// looser), b = dug out (the face shows the tunnel's back wall there). A fresh mask is white.
#include "engine/core/TypeRegistry.h"
#include "engine/render/ShaderLibrary.h"

namespace sk {
namespace {

constexpr const char* kFaceFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D u_texture;
uniform sampler2D _MaskTex;
uniform vec4 _TunnelColor;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
    vec4 sand = texture(u_texture, v_uv) * v_color;
    vec4 mask = texture(_MaskTex, v_uv);
    float crust = mix(0.8, 1.0, mask.g);
    vec4 tunnel = vec4(_TunnelColor.rgb * _TunnelColor.a, _TunnelColor.a) * mask.b;
    o_color = mix(tunnel, vec4(sand.rgb * crust, sand.a), mask.r);
}
)";

// Mask coordinates from world positions: (position - offset) / size, the trunk's rectangle in
// _ScaleOffset (x, y, width, height).
constexpr const char* kBrushVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec4 _ScaleOffset;
void main() {
    vec2 size = max(abs(_ScaleOffset.zw), vec2(1e-6));
    vec2 mask = (a_position.xy - _ScaleOffset.xy) / size;
    gl_Position = vec4(mask * 2.0 - 1.0, 0.0, 1.0);
}
)";

// With premultiplied blending an opaque black draw clears the shape, and a draw of alpha 0 adds its
// colour: each stamp clears, then writes the new channels.
constexpr const char* kBrushClear = R"(#version 300 es
precision mediump float;
out vec4 o_color;
void main() { o_color = vec4(0.0, 0.0, 0.0, 1.0); }
)";

constexpr const char* kBrushDug = R"(#version 300 es
precision mediump float;
out vec4 o_color;
void main() { o_color = vec4(0.0, 0.0, 1.0, 0.0); }
)";

constexpr const char* kBrushFilled = R"(#version 300 es
precision mediump float;
out vec4 o_color;
void main() { o_color = vec4(1.0, 0.0, 0.0, 0.0); }
)";

}  // namespace

SK_REGISTER(TerrainShaders) {
    ShaderLibrary::Register("TerrainFace", ShaderLibrary::standardVertexSource(), kFaceFragment);
    // Passes 0 and 1 dig, 2 and 3 fill.
    ShaderLibrary::Register("TerrainBrush", kBrushVertex, kBrushClear);
    ShaderLibrary::Register("TerrainBrush#1", kBrushVertex, kBrushDug);
    ShaderLibrary::Register("TerrainBrush#2", kBrushVertex, kBrushClear);
    ShaderLibrary::Register("TerrainBrush#3", kBrushVertex, kBrushFilled);
}

}  // namespace sk
