/*
 * Passes the camera's picture straight to the effect's Blit with waterMaterial, or with a null
 * material when none is set in content.
 */
#include "game/mechanics/WaterCamera.h"

#include "engine/core/FieldCodec.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

void WaterCamera::OnRenderImage(sk::RenderTexture& source, sk::RenderTexture* destination) {
    Blit(source, destination, waterMaterial.get());
}

SK_REGISTER(WaterCamera) {
    sk::RegisterComponent<WaterCamera, sk::ImageEffect>("WaterCamera").Field("waterMaterial", &WaterCamera::waterMaterial);
}
