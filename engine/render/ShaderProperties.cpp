/*
 * Keeps a draw's named shader values in one list and uploads them to a program on request. The
 * setters all go through Slot, which reuses the entry of a known name, so a name holds one kind at
 * a time and the last setter decides which. The getters check that kind before they answer. Apply
 * walks the list in insertion order and leaves out the two built-in names, which are not uniforms.
 */
#include "engine/render/ShaderProperties.h"

#include <GLES3/gl3.h>

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace sk {
namespace {
bool IsBuiltIn(std::string_view name) { return name == ShaderProperties::kMainTex || name == ShaderProperties::kColor; }
}  // namespace

// The count goes up only when a new entry is added, so setting "_ClipRect" twice counts once and
// "_Color" never counts. The returned reference holds until the next new name, since growing the
// vector can move the entries.
ShaderProperties::Entry& ShaderProperties::Slot(std::string_view name, Kind kind) {
    for (Entry& e : entries_)
        if (e.name == name) {
            e.kind = kind;
            return e;
        }
    entries_.push_back({std::string(name), kind, {}, nullptr});
    if (!IsBuiltIn(name)) ++uniformCount_;
    return entries_.back();
}

const ShaderProperties::Entry* ShaderProperties::Find(std::string_view name) const {
    for (const Entry& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

// The unused components are zeroed, so GetVector on a float of 0.5 gives (0.5, 0, 0, 0).
void ShaderProperties::SetFloat(std::string_view name, float value) { Slot(name, Kind::Float).value = {value, 0, 0, 0}; }

void ShaderProperties::SetVector(std::string_view name, const Vector4& value) {
    Entry& e = Slot(name, Kind::Vector);
    e.value = value;
    e.texture.reset();
}

void ShaderProperties::SetColor(std::string_view name, const Color& c) { SetVector(name, {c.r, c.g, c.b, c.a}); }

void ShaderProperties::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    Slot(name, Kind::Texture).texture = std::move(texture);
}

std::optional<float> ShaderProperties::GetFloat(std::string_view name) const {
    const Entry* e = Find(name);
    // Floats and vectors share the same storage, so asking a vector for a float gives its x.
    if (!e || e->kind == Kind::Texture) return std::nullopt;
    return e->value.x;
}

std::optional<Vector4> ShaderProperties::GetVector(std::string_view name) const {
    const Entry* e = Find(name);
    if (!e || e->kind == Kind::Texture) return std::nullopt;
    return e->value;
}

std::optional<Color> ShaderProperties::GetColor(std::string_view name) const {
    auto v = GetVector(name);
    if (!v) return std::nullopt;
    return Color{v->x, v->y, v->z, v->w};
}

std::shared_ptr<Texture> ShaderProperties::GetTexture(std::string_view name) const {
    const Entry* e = Find(name);
    return e && e->kind == Kind::Texture ? e->texture : nullptr;
}

bool ShaderProperties::Has(std::string_view name) const { return Find(name) != nullptr; }

std::map<std::string, float> ShaderProperties::floats() const {
    std::map<std::string, float> out;
    for (const Entry& e : entries_)
        if (e.kind == Kind::Float) out[e.name] = e.value.x;
    return out;
}

std::map<std::string, Vector4> ShaderProperties::vectors() const {
    std::map<std::string, Vector4> out;
    for (const Entry& e : entries_)
        if (e.kind == Kind::Vector) out[e.name] = e.value;
    return out;
}

void ShaderProperties::Clear() {
    entries_.clear();
    uniformCount_ = 0;
}

void ShaderProperties::MergeFrom(const ShaderProperties& other) {
    for (const Entry& e : other.entries_) {
        // Going through Slot also carries over the other side's kind and keeps uniformCount_
        // correct for names that are new here.
        Entry& mine = Slot(e.name, e.kind);
        mine.value = e.value;
        mine.texture = e.texture;
    }
}

void ShaderProperties::Apply(const Shader& shader, int& nextUnit) const {
    for (const Entry& e : entries_) {
        if (IsBuiltIn(e.name)) continue;
        const int location = shader.UniformLocation(e.name);
        if (location < 0) continue;
        switch (e.kind) {
            case Kind::Float: glUniform1f(location, e.value.x); break;
            case Kind::Vector: glUniform4f(location, e.value.x, e.value.y, e.value.z, e.value.w); break;
            case Kind::Texture:
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(nextUnit));
                // A null texture binds 0, so the unit does not keep whatever an earlier draw left
                // on it.
                glBindTexture(GL_TEXTURE_2D, e.texture ? e.texture->id() : 0);
                glUniform1i(location, nextUnit);
                // Only textures the shader really uses take a unit: starting at 1, two of them get
                // units 1 and 2 and the caller gets 3 back.
                ++nextUnit;
                break;
        }
    }
    // Later texture binds that do not choose a unit land on unit 0 again.
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace sk
