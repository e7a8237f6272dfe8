/*
 * Builds a GL program from two GLSL sources and gives access to its uniforms by name. Compile
 * makes both stages, links them and returns a Shader only when every step worked; a stage or link
 * failure logs the driver's message and frees the GL objects made so far. The setters find their
 * location through UniformLocation, which keeps a cache per shader, and write to whichever program
 * is current, so Use has to come before them.
 */
#include "engine/render/Shader.h"

#include <GLES3/gl3.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"

namespace sk {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL counts the terminating zero in this length, so 1 also means an empty log.
    if (length <= 1) return "(no message)";
    std::vector<char> text(static_cast<std::size_t>(length));
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    std::string out(text.data());
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

// Returns 0 on failure, which GL never uses as the name of a real shader, so Compile can test the
// result directly. On success the caller owns the shader object.
GLuint CompileStage(const std::string& name, GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        Log::Error("Shader \"" + name + "\": " + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                   " stage does not compile: " + InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::unique_ptr<Shader> Shader::Compile(const std::string& name, const char* vertexSource,
                                        const char* fragmentSource) {
    if (!GraphicsDevice::current()) {
        Log::Error("Shader \"" + name + "\": no graphics device to compile on");
        return nullptr;
    }
    GLuint vs = CompileStage(name, GL_VERTEX_SHADER, vertexSource);
    if (!vs) return nullptr;
    GLuint fs = CompileStage(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (!fs) {
        // The vertex stage already exists at this point and no program holds it yet.
        glDeleteShader(vs);
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Attribute bindings only take effect at the next link, so they must come before
    // glLinkProgram.
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_uv");
    glBindAttribLocation(program, 2, "a_color");
    glLinkProgram(program);
    // Deleting an attached shader only marks it: GL frees it together with the program, so the
    // link result is unaffected.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::Error("Shader \"" + name + "\": does not link: " + InfoLog(program, true));
        glDeleteProgram(program);
        return nullptr;
    }
    std::unique_ptr<Shader> shader(new Shader());
    shader->name_ = name;
    shader->program_ = program;
    shader->generation_ = GraphicsDevice::contextGeneration();
    shader->viewProjection_ = glGetUniformLocation(program, "u_viewProjection");
    shader->texture_ = glGetUniformLocation(program, "u_texture");
    shader->alphaCutoff_ = glGetUniformLocation(program, "u_alphaCutoff");
    return shader;
}

Shader::~Shader() {
    // Program names belong to the context that made them. Once the generation has moved on, the
    // same number could name a different program, so nothing is deleted.
    if (program_ && generation_ == GraphicsDevice::contextGeneration()) glDeleteProgram(program_);
}

void Shader::Use() const { glUseProgram(program_); }

int Shader::UniformLocation(const std::string& uniform) const {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    int location = glGetUniformLocation(program_, uniform.c_str());
    // A result of -1 is cached too, so an unknown name asks the driver only once.
    locations_.emplace(uniform, location);
    return location;
}

void Shader::SetFloat(const std::string& uniform, float value) const {
    // Location 0 is a valid uniform, hence the test against 0 and not for truth.
    if (int l = UniformLocation(uniform); l >= 0) glUniform1f(l, value);
}

void Shader::SetVector(const std::string& uniform, const Vector4& v) const {
    if (int l = UniformLocation(uniform); l >= 0) glUniform4f(l, v.x, v.y, v.z, v.w);
}

void Shader::SetColor(const std::string& uniform, const Color& c) const {
    if (int l = UniformLocation(uniform); l >= 0) glUniform4f(l, c.r, c.g, c.b, c.a);
}

void Shader::SetMatrix(const std::string& uniform, const Matrix4x4& m) const {
    if (int l = UniformLocation(uniform); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, &m.m[0][0]);
}

void Shader::SetInt(const std::string& uniform, int value) const {
    if (int l = UniformLocation(uniform); l >= 0) glUniform1i(l, value);
}

}  // namespace sk
