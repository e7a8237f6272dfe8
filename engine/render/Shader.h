#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"

namespace sk {

// A linked GLSL ES 3.00 program. Vertex inputs are fixed for every shader of ours:
// location 0 a_position (vec3), 1 a_uv (vec2), 2 a_color (vec4, premultiplied).
class Shader {
public:
    // Null after logging the compiler's or linker's message with the shader's name.
    static std::unique_ptr<Shader> Compile(const std::string& name, const char* vertexSource,
                                           const char* fragmentSource);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    const std::string& name() const { return name_; }
    unsigned program() const { return program_; }
    void Use() const;

    // -1 when the program has no such active uniform.
    int UniformLocation(const std::string& uniform) const;
    // Setters act on the program in use (call Use first); unknown names are ignored.
    void SetFloat(const std::string& uniform, float value) const;
    void SetVector(const std::string& uniform, const Vector4& value) const;
    void SetColor(const std::string& uniform, const Color& value) const;
    void SetMatrix(const std::string& uniform, const Matrix4x4& value) const;
    void SetInt(const std::string& uniform, int value) const;

    // The uniforms every draw sets, looked up once.
    int viewProjectionLocation() const { return viewProjection_; }
    int textureLocation() const { return texture_; }
    int alphaCutoffLocation() const { return alphaCutoff_; }

private:
    Shader() = default;
    std::string name_;
    unsigned program_ = 0;
    std::uint64_t generation_ = 0;
    int viewProjection_ = -1, texture_ = -1, alphaCutoff_ = -1;
    mutable std::unordered_map<std::string, int> locations_;
};

}  // namespace sk
