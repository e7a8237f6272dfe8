/*
 * Drives a grey-out of the camera's picture: Update turns elapsed time into grayScaleAmount, and
 * OnRenderImage hands that amount to the material for the blit. The material is built lazily and
 * dropped on disable.
 */
#include "game/mechanics/GrayScreen.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "game/mechanics/ImageEffectShaders.h"

sk::Material* GrayScreen::material() {
    if (!curMaterial) curMaterial = ImageEffectShaders::MakeMaterial(curShader);
    return curMaterial.get();
}

void GrayScreen::Awake() {
    // An empty shader name does not disable the effect, because OnRenderImage then copies the
    // picture unchanged.
    if (!sk::ImageEffect::supported() || (!curShader.empty() && !ImageEffectShaders::IsSupported(curShader)))
        SetEnabled(false);
}

// With duration 2 and 0.5 seconds elapsed, the amount is 0.25.
void GrayScreen::Update() {
    _duration += sk::Time::deltaTime();
    // A fade of no length is grey at once.
    grayScaleAmount = duration > 0.f ? sk::Mathf::Lerp(0.f, 1.f, _duration / duration) : 1.f;
}

// The next material() call builds a new one. _duration is kept, so enabling again does not restart
// the fade.
void GrayScreen::OnDisable() { curMaterial.reset(); }

void GrayScreen::OnRenderImage(sk::RenderTexture& source, sk::RenderTexture* destination) {
    if (curShader.empty()) {
        Blit(source, destination);
        return;
    }
    material()->SetFloat("_LuminosityAmount", grayScaleAmount);
    Blit(source, destination, material());
}

SK_REGISTER(GrayScreen) {
    sk::RegisterComponent<GrayScreen, sk::ImageEffect>("GrayScreen")
        .Field("curShader", &GrayScreen::curShader)
        .Field("grayScaleAmount", &GrayScreen::grayScaleAmount)
        .Field("duration", &GrayScreen::duration);
}
