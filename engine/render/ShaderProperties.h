#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace sk {

class Shader;
class Texture;

// Named values a draw hands to its shader: floats, vectors (colours are vectors) and textures, by
// uniform name ("_ClipRect", "_MaskTex"). Two names belong to every shader of ours and are not
// uniforms: "_MainTex" is the draw's own texture and "_Color" multiplies its vertex colour; the
// renderers fold them into the draw.
class ShaderProperties {
public:
    static constexpr const char* kMainTex = "_MainTex";
    static constexpr const char* kColor = "_Color";

    void SetFloat(std::string_view name, float value);
    void SetVector(std::string_view name, const Vector4& value);
    void SetColor(std::string_view name, const Color& value);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);

    std::optional<float> GetFloat(std::string_view name) const;
    std::optional<Vector4> GetVector(std::string_view name) const;
    std::optional<Color> GetColor(std::string_view name) const;
    // Null when there is none (or it was set to null).
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    bool Has(std::string_view name) const;
    // Every float, every vector, by name.
    std::map<std::string, float> floats() const;
    std::map<std::string, Vector4> vectors() const;

    bool empty() const { return entries_.empty(); }
    void Clear();
    // Other's values over these, name by name.
    void MergeFrom(const ShaderProperties& other);
    // True when something besides "_MainTex" and "_Color" is set: only then does a draw need it.
    bool hasUniforms() const { return uniformCount_ > 0; }

    // Sets the uniforms on `shader` (which must be in use); textures take units from `nextUnit` on.
    // Names the shader does not have are skipped.
    void Apply(const Shader& shader, int& nextUnit) const;

private:
    enum class Kind { Float, Vector, Texture };
    struct Entry {
        std::string name;
        Kind kind;
        Vector4 value;
        std::shared_ptr<Texture> texture;
    };
    Entry& Slot(std::string_view name, Kind kind);
    const Entry* Find(std::string_view name) const;

    std::vector<Entry> entries_;
    int uniformCount_ = 0;
};

}  // namespace sk
