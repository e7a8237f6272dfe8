/*
 * Update passes a changed radius on to a material made on demand, and OnRenderImage draws the
 * camera's picture through that material.
 */
#include "game/mechanics/CameraCircleFade.h"

#include "engine/core/FieldCodec.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "game/mechanics/ImageEffectShaders.h"

sk::Material* CameraCircleFade::material() {
    if (!_mtl) _mtl = ImageEffectShaders::MakeMaterial(ImageEffectShaders::kCircle);
    return _mtl.get();
}

void CameraCircleFade::Update() {
    // Written only when it changes: a radius that never leaves 0 keeps the shader's own default.
    if (radius == _radius) return;
    material()->SetFloat("_Radius", radius);
    _radius = radius;
}

void CameraCircleFade::OnRenderImage(sk::RenderTexture& source, sk::RenderTexture* destination) {
    // Goes through material() because Update may not have made it yet: while radius stays 0, the
    // first rendered picture does.
    Blit(source, destination, material());
}

SK_REGISTER(CameraCircleFade) {
    sk::RegisterComponent<CameraCircleFade, sk::ImageEffect>("CameraCircleFade")
        .Field("radius", &CameraCircleFade::radius)
        .Field("_radius", &CameraCircleFade::_radius);
}
