/*
 * Holds the GLSL fragment sources of the effects, registers them by name and builds materials with
 * starting values. Registration pairs each fragment with the one standard vertex source, and
 * IsSupported then answers whether a name can be used. Effects are expected to ask IsSupported
 * before MakeMaterial, which does no check of its own. Uniform names in the sources must match the
 * strings set on the materials.
 */
#include "game/mechanics/ImageEffectShaders.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderLibrary.h"

namespace {

constexpr const char* kGrayFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D u_texture;
uniform float _LuminosityAmount;
in vec2 v_uv;
out vec4 o_color;
void main() {
    vec4 c = texture(u_texture, v_uv);
    float l = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    o_color = vec4(mix(c.rgb, vec3(l), clamp(_LuminosityAmount, 0.0, 1.0)), c.a);
}
)";

// Measured in pixels against the longer side, so 0.71 reaches every corner whatever the aspect;
// the edge is smoothed over one pixel.
constexpr const char* kCircleFragment = R"(#version 300 es
precision highp float;
uniform sampler2D u_texture;
uniform float _Radius;
uniform vec4 _MainTex_TexelSize;
in vec2 v_uv;
out vec4 o_color;
void main() {
    vec2 size = _MainTex_TexelSize.zw;
    float d = length(v_uv * size - size * 0.5);
    float inside = clamp(_Radius * max(size.x, size.y) - d + 0.5, 0.0, 1.0);
    vec4 c = texture(u_texture, v_uv);
    o_color = vec4(c.rgb * inside, mix(1.0, c.a, inside));
}
)";

// Rows shift sideways by a sine of their height and columns shift vertically by a cosine of their
// x. The factor 6.2831853 is a full turn, so frequency counts whole waves across the picture and
// speed counts waves per unit of _Time.y. The clamp makes samples pushed past the border repeat
// the edge instead of wrapping to the far side.
constexpr const char* kWaterFragment = R"(#version 300 es
precision highp float;
uniform sampler2D u_texture;
uniform float _Amplitude;
uniform float _Frequency;
uniform float _Speed;
uniform vec4 _Tint;
uniform vec4 _Time;
in vec2 v_uv;
out vec4 o_color;
void main() {
    float phase = _Time.y * _Speed;
    vec2 offset = _Amplitude * vec2(sin(6.2831853 * (v_uv.y * _Frequency + phase)),
                                    cos(6.2831853 * (v_uv.x * _Frequency + phase)));
    vec4 c = texture(u_texture, clamp(v_uv + offset, 0.0, 1.0));
    o_color = vec4(c.rgb * _Tint.rgb, c.a);
}
)";

// Discarded pixels keep what the target already held, so the target must be cleared first for the
// result to work as a mask. An alpha of exactly 0.5 is discarded. The white written here passes
// the red > 0.5 test that kOutlineFragment applies to its silhouettes.
constexpr const char* kOccupiedFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D u_texture;
in vec2 v_uv;
out vec4 o_color;
void main() {
    if (texture(u_texture, v_uv).a <= 0.5) discard;
    o_color = vec4(1.0);
}
)";

// A pixel outside every silhouette takes the outline colour as far as a silhouette lies within
// the width: rings of 16 taps at widths w·k/n, k = 1..n, n = 2 × iterations. Only pixels within
// "_OccupiedRect" (uv: x min, y min, x max, y max) can be near one; the others just copy the scene.
constexpr const char* kOutlineFragment = R"(#version 300 es
precision highp float;
uniform sampler2D u_texture;
uniform sampler2D _SceneTex;
uniform float _Width;
uniform float _Iterations;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _OccupiedRect;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
    vec4 scene = texture(_SceneTex, v_uv);
    if (any(lessThan(v_uv, _OccupiedRect.xy)) || any(greaterThan(v_uv, _OccupiedRect.zw)) ||
        texture(u_texture, v_uv).r > 0.5) {
        o_color = scene;
        return;
    }
    int rings = int(clamp(_Iterations, 1.0, 8.0)) * 2;
    float width = clamp(_Width, 0.0, 64.0);
    float m = 0.0;
    for (int k = 1; k <= 16; ++k) {
        if (k > rings) break;
        float r = width * float(k) / float(rings);
        for (int i = 0; i < 16; ++i) {
            float a = 6.2831853 * float(i) / 16.0;
            vec2 at = v_uv + vec2(cos(a), sin(a)) * r * _MainTex_TexelSize.xy;
            m = max(m, texture(u_texture, at).r);
        }
    }
    o_color = scene * (1.0 - m * v_color.a) + v_color * m;
}
)";

// Turns the sampling coordinates, so the picture itself appears turned the opposite way in uv
// space. With _Angle at a quarter turn, the pixel at uv (1, 0.5) reads the texel at (0.5, 1).
// Corners can sample outside 0..1: at 45 degrees, (1, 1) reads about (0.5, 1.21), where the
// texture's wrap mode decides the colour.
constexpr const char* kRotateUVFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D u_texture;
uniform float _Angle;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
    float c = cos(_Angle), s = sin(_Angle);
    vec2 p = v_uv - 0.5;
    vec2 uv = vec2(c * p.x - s * p.y, s * p.x + c * p.y) + 0.5;
    o_color = texture(u_texture, uv) * v_color;
}
)";

}  // namespace

// Shaders without a branch here get no starting values, so whoever uses kRotateUV sets _Angle
// itself.
std::shared_ptr<sk::Material> ImageEffectShaders::MakeMaterial(const std::string& shader) {
    auto material = std::make_shared<sk::Material>(shader);
    // On a 1920 x 1080 picture this is a radius of 3840 pixels, while the corners lie about 1101
    // from the centre, so nothing is cut off until a caller shrinks it.
    if (shader == kCircle) material->SetFloat("_Radius", 2.f);
    if (shader == kGray) material->SetFloat("_LuminosityAmount", 1.f);
    if (shader == kWater) {
        material->SetFloat("_Amplitude", 0.004f);
        material->SetFloat("_Frequency", 6.f);
        material->SetFloat("_Speed", 0.5f);
        material->SetVector("_Tint", {1.f, 1.f, 1.f, 1.f});
    }
    if (shader == kOutline) {
        // One iteration gives two rings, so a width of 4 is sampled at 2 and 4 pixels.
        material->SetFloat("_Width", 4.f);
        material->SetFloat("_Iterations", 1.f);
        // Covers the whole picture, so no pixel is skipped until a caller narrows it.
        material->SetVector("_OccupiedRect", {0.f, 0.f, 1.f, 1.f});
    }
    return material;
}

bool ImageEffectShaders::IsSupported(const std::string& shader) {
    if (shader.empty()) return false;
    // Once a device exists its own lookup decides, so the answer for a name may differ from the
    // one given before.
    if (sk::GraphicsDevice* device = sk::GraphicsDevice::current()) return device->shaders().Find(shader) != nullptr;
    return sk::ShaderLibrary::IsKnown(shader);
}

// The shared vertex source has to output v_uv for all of these, and v_color for the outline and
// rotation shaders. A new shader needs its own line here to be found by name.
SK_REGISTER(ImageEffectShaders) {
    const char* vertex = sk::ShaderLibrary::standardVertexSource();
    sk::ShaderLibrary::Register(ImageEffectShaders::kGray, vertex, kGrayFragment);
    sk::ShaderLibrary::Register(ImageEffectShaders::kCircle, vertex, kCircleFragment);
    sk::ShaderLibrary::Register(ImageEffectShaders::kWater, vertex, kWaterFragment);
    sk::ShaderLibrary::Register(ImageEffectShaders::kOccupied, vertex, kOccupiedFragment);
    sk::ShaderLibrary::Register(ImageEffectShaders::kOutline, vertex, kOutlineFragment);
    sk::ShaderLibrary::Register(ImageEffectShaders::kRotateUV, vertex, kRotateUVFragment);
}
