#pragma once
#include <memory>
#include <string>

#include "engine/render/ImageEffect.h"

namespace sk {
class Camera;
class Material;
}  // namespace sk

// The common ground of the effects that need a material: the camera of this object, a target shader
// (by name) and the target material made from it on first use. A missing or unsupported shader makes
// no material (and logs once); the effect then copies the picture plainly.
class ImageEffectBase : public sk::ImageEffect {
public:
    std::string targetShader;

    sk::Camera* GetCamera() const;
    // Made on first use; null when the shader cannot draw here.
    const std::shared_ptr<sk::Material>& targetMaterial();

protected:
    // `material` when it already uses `shader`, else a new one of it; null (kept null) when the
    // shader is empty or unsupported.
    static std::shared_ptr<sk::Material> CheckShaderAndCreateMaterial(const std::string& shader,
                                                                      std::shared_ptr<sk::Material> material);

private:
    std::shared_ptr<sk::Material> targetMaterial_;
    bool reported_ = false;
};
