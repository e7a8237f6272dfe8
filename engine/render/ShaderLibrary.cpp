/*
 * Holds the built-in GLSL sources and turns them, along with sources registered by other code,
 * into compiled shaders found by name. Register fills a process-wide list that needs no device,
 * while the compiled shaders belong to each library object. CompileAll takes the built-ins first,
 * then the registered list, and sets the direct pointers last, so sprite(), solid() and
 * spriteMask() may only be called after it has returned true.
 */
#include "engine/render/ShaderLibrary.h"

#include <vector>

#include "engine/core/Log.h"

namespace sk {
namespace {

// Every shader source of the game lives here.

constexpr const char* kQuadVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

constexpr const char* kSpriteFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D u_texture;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
    o_color = texture(u_texture, v_uv) * v_color;
}
)";

constexpr const char* kSolidFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
    o_color = v_color;
}
)";

constexpr const char* kSpriteMaskFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D u_texture;
uniform float u_alphaCutoff;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
    float alpha = texture(u_texture, v_uv).a * v_color.a;
    if (alpha <= u_alphaCutoff) discard;
    o_color = vec4(alpha);
}
)";

struct Source {
    const char* name;
    const char* vertex;
    const char* fragment;
};

constexpr Source kSources[] = {
    {ShaderLibrary::kSprite, kQuadVertex, kSpriteFragment},
    {ShaderLibrary::kSolid, kQuadVertex, kSolidFragment},
    {ShaderLibrary::kSpriteMask, kQuadVertex, kSpriteMaskFragment},
};

// Owns its name but only points at the source text, so that text must live as long as the list may
// still be compiled.
struct Registered {
    std::string name;
    const char* vertex;
    const char* fragment;
};

// Built on first use, so Register works even from static initialisers that run before this file's
// own.
std::vector<Registered>& RegisteredSources() {
    static std::vector<Registered> sources;
    return sources;
}

}  // namespace

void ShaderLibrary::Register(std::string name, const char* vertexSource, const char* fragmentSource) {
    for (Registered& r : RegisteredSources())
        if (r.name == name) {
            // Registering a name again swaps its sources; libraries that have already compiled it
            // keep their shader.
            r.vertex = vertexSource, r.fragment = fragmentSource;
            return;
        }
    RegisteredSources().push_back({std::move(name), vertexSource, fragmentSource});
}

bool ShaderLibrary::IsKnown(std::string_view name) {
    for (const Source& s : kSources)
        if (name == s.name) return true;
    for (const Registered& r : RegisteredSources())
        if (name == r.name) return true;
    return false;
}

bool ShaderLibrary::CompileAll() {
    bool ok = true;
    for (const Source& s : kSources) {
        // Skipping what is already there lets a repeated call compile only the missing shaders. It
        // also means a registered source cannot replace a built-in one of the same name.
        if (shaders_.count(s.name)) continue;
        auto shader = Shader::Compile(s.name, s.vertex, s.fragment);
        if (!shader) {
            // Carry on after a failure so that one run logs every broken built-in.
            ok = false;
            continue;
        }
        shaders_.emplace(s.name, std::move(shader));
    }
    if (!ok) return false;
    for (const Registered& r : RegisteredSources()) {
        if (shaders_.count(r.name)) continue;
        if (auto shader = Shader::Compile(r.name, r.vertex, r.fragment)) shaders_.emplace(r.name, std::move(shader));
    }
    // These lookups cannot throw: all three names are in kSources, and a failed one has returned
    // above.
    sprite_ = shaders_.at(kSprite).get();
    solid_ = shaders_.at(kSolid).get();
    spriteMask_ = shaders_.at(kSpriteMask).get();
    return true;
}

bool ShaderLibrary::Add(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    if (shaders_.count(name)) {
        Log::Error("ShaderLibrary: there is already a shader named \"" + name + "\"");
        return false;
    }
    auto shader = Shader::Compile(name, vertexSource, fragmentSource);
    if (!shader) return false;
    shaders_.emplace(name, std::move(shader));
    reportedMissing_.erase(name);
    return true;
}

const char* ShaderLibrary::standardVertexSource() { return kQuadVertex; }

const Shader* ShaderLibrary::Find(std::string_view name) {
    auto it = shaders_.find(name);
    if (it != shaders_.end()) return it->second.get();
    // The insertion succeeds only for a name not seen before, which limits the log to one line per
    // name even when a draw asks every frame.
    auto [_, first] = reportedMissing_.emplace(std::string(name), true);
    if (first) Log::Error("ShaderLibrary: no shader named \"" + std::string(name) + "\"");
    return nullptr;
}

}  // namespace sk
