#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Shader.h"

namespace sk {

// Our own small GLSL library, by name:
//   "Sprite"     texture x vertex colour (tint and alpha), premultiplied
//   "Solid"      vertex colour only
//   "SpriteMask" writes nothing visible; drops texels at or under u_alphaCutoff, so a mask
//                shape in the stencil buffer follows the sprite's outline
class ShaderLibrary {
public:
    static constexpr const char* kSprite = "Sprite";
    static constexpr const char* kSolid = "Solid";
    static constexpr const char* kSpriteMask = "SpriteMask";

    ShaderLibrary() = default;
    // Compiles every built-in shader; false when one fails (each failure is logged by name).
    bool CompileAll();
    // Adds a shader of our own under a new name (vertex inputs as in Shader.h); false, logged, when
    // it does not compile or the name is taken.
    bool Add(const std::string& name, const char* vertexSource, const char* fragmentSource);
    // Shaders of the game's own content (image effects, particles), registered at start-up before
    // any device exists: every library compiles them after the built-in ones. One that does not
    // compile is logged by name and left out; the others still work.
    static void Register(std::string name, const char* vertexSource, const char* fragmentSource);
    // A built-in or registered name, whether or not a device has compiled it.
    static bool IsKnown(std::string_view name);
    // The vertex stage every built-in shader uses: a_position through u_viewProjection, v_uv, v_color.
    static const char* standardVertexSource();
    // Null (logged once per name) when there is no such shader.
    const Shader* Find(std::string_view name);
    const Shader& sprite() const { return *sprite_; }
    const Shader& solid() const { return *solid_; }
    const Shader& spriteMask() const { return *spriteMask_; }

private:
    std::map<std::string, std::unique_ptr<Shader>, std::less<>> shaders_;
    std::map<std::string, bool, std::less<>> reportedMissing_;
    const Shader* sprite_ = nullptr;
    const Shader* solid_ = nullptr;
    const Shader* spriteMask_ = nullptr;
};

}  // namespace sk
