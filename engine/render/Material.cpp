/*
 * Keeps a shader name and the values drawn with it, and resolves the costly parts on reading,
 * which is why const getters write to mutable members. The compiled shader is looked up on demand
 * and kept for one context generation. A texture slot is filled either directly in properties_ or
 * through a sprite in spriteTextures_; the sprite wins on reading, so both SetTexture overloads
 * must update both places.
 */
#include "engine/render/Material.h"

#include "engine/core/FieldCodec.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/SpriteAsset.h"

namespace sk {

Material::Material() : shaderName_(ShaderLibrary::kSprite) {}

Material::Material(std::string shaderName) : shaderName_(std::move(shaderName)) {}

// The cached shader is left out, so the copy looks it up itself on first use. Sprite assets are
// shared with the original.
Material::Material(const Material& other)
    : SettingsAsset(), shaderName_(other.shaderName_), properties_(other.properties_),
      spriteTextures_(other.spriteTextures_) {}

void Material::SetShaderName(std::string name) {
    shaderName_ = std::move(name);
    shader_ = nullptr;
    // Back to the "not looked up" value, so the next shader() call searches for the new name.
    shaderGeneration_ = 0;
}

const Shader* Material::shader() const {
    GraphicsDevice* device = GraphicsDevice::current();
    if (!device) return nullptr;
    // A shader pointer is good for one context, so a new generation forces a new lookup. A null
    // result is kept too: a missing name is not searched for again until the name or the
    // generation changes.
    if (shaderGeneration_ != GraphicsDevice::contextGeneration()) {
        shader_ = device->shaders().Find(shaderName_);
        shaderGeneration_ = GraphicsDevice::contextGeneration();
    }
    return shader_;
}

Color Material::color() const { return properties_.GetColor(ShaderProperties::kColor).value_or(Color::white()); }

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture> texture) {
    // A sprite left under this name would overwrite the new texture at the next read.
    spriteTextures_.erase(name);
    properties_.SetTexture(name, std::move(texture));
}

void Material::SetTexture(const std::string& name, std::shared_ptr<SpriteAsset> sprite) {
    // Drops the earlier texture so it cannot be drawn in place of the sprite's.
    properties_.SetTexture(name, nullptr);
    if (sprite) spriteTextures_[name] = std::move(sprite);
    else spriteTextures_.erase(name);
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
    if (auto it = spriteTextures_.find(name); it != spriteTextures_.end() && it->second) {
        const Sprite& sprite = it->second->sprite();
        if (sprite.texture) properties_.SetTexture(name, sprite.texture);
        return sprite.texture;
    }
    return properties_.GetTexture(name);
}

const ShaderProperties& Material::properties() const {
    for (const auto& [name, sprite] : spriteTextures_) {
        if (!sprite) continue;
        const Sprite& s = sprite->sprite();
        // Picks up a sprite texture that has been made or replaced since the last call.
        if (s.texture != properties_.GetTexture(name)) properties_.SetTexture(name, s.texture);
    }
    return properties_;
}

std::map<std::string, float> Material::authoredFloats() const { return properties_.floats(); }

void Material::SetAuthoredFloats(std::map<std::string, float> floats) {
    // Merges: names not in the map keep their values.
    for (const auto& [name, value] : floats) properties_.SetFloat(name, value);
}

std::map<std::string, Vector4> Material::authoredVectors() const {
    auto out = properties_.vectors();
    out.erase(ShaderProperties::kColor);  // the "color" field
    return out;
}

void Material::SetAuthoredVectors(std::map<std::string, Vector4> vectors) {
    for (const auto& [name, value] : vectors) properties_.SetVector(name, value);
}

void Material::SetAuthoredTextures(std::map<std::string, std::shared_ptr<SpriteAsset>> textures) {
    // A null sprite clears its slot.
    for (auto& [name, sprite] : textures) SetTexture(name, std::move(sprite));
}

SK_REGISTER(Material) {
    RegisterAsset<Material, SettingsAsset>("Material")
        .Property("shader", &Material::authoredShader, &Material::SetAuthoredShader)
        .Property("color", &Material::authoredColor, &Material::SetAuthoredColor)
        .Property("floats", &Material::authoredFloats, &Material::SetAuthoredFloats)
        .Property("vectors", &Material::authoredVectors, &Material::SetAuthoredVectors)
        .Property("textures", &Material::authoredTextures, &Material::SetAuthoredTextures);
}

}  // namespace sk
