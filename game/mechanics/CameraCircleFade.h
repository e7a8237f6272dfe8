#pragma once
#include <memory>

#include "engine/render/ImageEffect.h"

namespace sk {
class Material;
}

// An iris over the camera's picture: only what lies within `radius` of the centre shows (a fraction
// of the picture's longer side; 0.71 and more show all of it).
class CameraCircleFade : public sk::ImageEffect {
public:
    float radius = 0.f;   // the wanted radius
    float _radius = 0.f;  // the radius last given to the material

    // Made on first use from the shader "Hidden/Circle".
    sk::Material* material();

    void Update() override;
    void OnRenderImage(sk::RenderTexture& source, sk::RenderTexture* destination) override;

private:
    std::shared_ptr<sk::Material> _mtl;
};
