#pragma once
#include <map>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Math.h"
#include "engine/core/SettingsAsset.h"
#include "engine/render/ShaderProperties.h"

namespace sk {

class Shader;
class SpriteAsset;
class Texture;

// A shader of our library by name plus the values its draws use. Authored as a settings asset
// ("Resources/<path>.json"):
//   {"type": "Material", "shader": "Sprite", "color": "#ffffff",
//    "floats": {"_Cutoff": 0.5}, "vectors": {"_ClipRect": [0, 0, 1, 1]}, "textures": {"_MaskTex": "Art/Mask"}}
// where textures are sprites in the resources. Renderers share a material; a renderer's own copy
// (Renderer::material) or a property block changes one renderer only.
class Material : public SettingsAsset {
public:
    Material();
    explicit Material(std::string shaderName);
    // A copy: the same shader and values, no resource path.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    const std::string& shaderName() const { return shaderName_; }
    void SetShaderName(std::string name);
    // The compiled shader; null (the library logs the name once) when there is none or no device.
    const Shader* shader() const;

    // "_Color", white unless set: multiplies the renderer's colour.
    Color color() const;
    void SetColor(const Color& color) { properties_.SetColor(ShaderProperties::kColor, color); }
    // "_MainTex": the texture of draws that have none of their own (meshes).
    std::shared_ptr<Texture> mainTexture() const { return GetTexture(ShaderProperties::kMainTex); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(ShaderProperties::kMainTex, std::move(texture)); }

    void SetFloat(const std::string& name, float value) { properties_.SetFloat(name, value); }
    void SetVector(const std::string& name, const Vector4& value) { properties_.SetVector(name, value); }
    void SetColor(const std::string& name, const Color& value) { properties_.SetColor(name, value); }
    void SetTexture(const std::string& name, std::shared_ptr<Texture> texture);
    // A sprite's texture, made when it is first drawn.
    void SetTexture(const std::string& name, std::shared_ptr<SpriteAsset> sprite);
    float GetFloat(const std::string& name) const { return properties_.GetFloat(name).value_or(0.f); }
    Vector4 GetVector(const std::string& name) const { return properties_.GetVector(name).value_or(Vector4{}); }
    Color GetColor(const std::string& name) const { return properties_.GetColor(name).value_or(Color::clear()); }
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;
    bool HasProperty(const std::string& name) const { return properties_.Has(name); }

    // The values for a draw, sprite textures made first.
    const ShaderProperties& properties() const;

    // Authored fields.
    std::map<std::string, float> authoredFloats() const;
    void SetAuthoredFloats(std::map<std::string, float> floats);
    std::map<std::string, Vector4> authoredVectors() const;
    void SetAuthoredVectors(std::map<std::string, Vector4> vectors);
    std::map<std::string, std::shared_ptr<SpriteAsset>> authoredTextures() const { return spriteTextures_; }
    void SetAuthoredTextures(std::map<std::string, std::shared_ptr<SpriteAsset>> textures);
    Color authoredColor() const { return color(); }
    void SetAuthoredColor(Color c) { SetColor(c); }
    std::string authoredShader() const { return shaderName_; }
    void SetAuthoredShader(std::string name) { SetShaderName(std::move(name)); }

private:
    std::string shaderName_;
    mutable ShaderProperties properties_;
    std::map<std::string, std::shared_ptr<SpriteAsset>> spriteTextures_;
    mutable std::uint64_t shaderGeneration_ = 0;
    mutable const Shader* shader_ = nullptr;
};

}  // namespace sk
