#pragma once
#include <memory>

#include "engine/render/ImageEffect.h"

namespace sk {
class Material;
}

// Runs the camera's picture through an authored water material.
class WaterCamera : public sk::ImageEffect {
public:
    std::shared_ptr<sk::Material> waterMaterial;

    void Start() override {}
    void OnRenderImage(sk::RenderTexture& source, sk::RenderTexture* destination) override;
};
