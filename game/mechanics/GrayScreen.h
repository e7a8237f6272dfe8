#pragma once
#include <memory>
#include <string>

#include "engine/render/ImageEffect.h"

namespace sk {
class Material;
}

// Fades the camera's picture to grey over `duration` seconds, once, from its first frame.
class GrayScreen : public sk::ImageEffect {
public:
    std::string curShader;  // the grey shader by name; empty copies plainly
    float grayScaleAmount = 1.f;
    std::shared_ptr<sk::Material> curMaterial;  // made from curShader on first use; not saved
    float duration = 1.f;
    float _duration = 0.f;  // seconds since the fade started

    sk::Material* material();

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnRenderImage(sk::RenderTexture& source, sk::RenderTexture* destination) override;
};
