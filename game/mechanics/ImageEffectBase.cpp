/*
 * Gives derived effects their camera and a material that follows targetShader. Each
 * targetMaterial() call checks support and the shader name again, so changing targetShader takes
 * effect on the next call, and null tells the caller to draw without a material.
 */
#include "game/mechanics/ImageEffectBase.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "game/mechanics/ImageEffectShaders.h"

sk::Camera* ImageEffectBase::GetCamera() const { return GetComponent<sk::Camera>(); }

const std::shared_ptr<sk::Material>& ImageEffectBase::targetMaterial() {
    targetMaterial_ = CheckShaderAndCreateMaterial(targetShader, targetMaterial_);
    // reported_ is never reset, so an effect asking every frame warns once in its lifetime, even
    // if targetShader later changes to another unsupported name.
    if (!targetMaterial_ && !reported_) {
        reported_ = true;
        sk::Log::Warning("\"" + name() + "\": the shader \"" + targetShader + "\" cannot draw here; the picture is copied plainly");
    }
    return targetMaterial_;
}

std::shared_ptr<sk::Material> ImageEffectBase::CheckShaderAndCreateMaterial(const std::string& shader,
                                                                           std::shared_ptr<sk::Material> material) {
    if (!ImageEffectShaders::IsSupported(shader)) return nullptr;
    // Reusing the material keeps the values already set on it; a new one starts from the defaults
    // of MakeMaterial.
    if (material && material->shaderName() == shader) return material;
    return ImageEffectShaders::MakeMaterial(shader);
}

SK_REGISTER(ImageEffectBase) {
    sk::RegisterComponent<ImageEffectBase, sk::ImageEffect>("ImageEffectBase").Field("targetShader", &ImageEffectBase::targetShader);
}
