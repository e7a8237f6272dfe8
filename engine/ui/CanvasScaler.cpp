/*
 * Turns a screen size and density into one scale factor and changes no state. Settings or sizes
 * that are not positive give a factor of 1 instead of a zero or infinite scale.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/FieldCodec.h"

namespace sk::ui {

float CanvasScaler::ScaleFor(Vector2 screen, float dpi) const {
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
            return scaleFactor > 0.f ? scaleFactor : 1.f;
        case ScaleMode::ConstantPhysicalSize:
            return dpi > 0.f && defaultSpriteDPI > 0.f ? dpi / defaultSpriteDPI : 1.f;
        case ScaleMode::ScaleWithScreenSize:
            break;
    }
    // Written as a negated test so that NaN sizes also end here; past it both ratios and their
    // logarithms are defined.
    if (!(referenceResolution.x > 0.f && referenceResolution.y > 0.f && screen.x > 0.f && screen.y > 0.f)) return 1.f;
    float sx = screen.x / referenceResolution.x, sy = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        // The smaller ratio keeps the whole reference area on screen; the larger one below lets
        // one axis be cut.
        case ScreenMatchMode::Expand: return std::min(sx, sy);
        case ScreenMatchMode::Shrink: return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    float t = Mathf::Clamp01(matchWidthOrHeight);
    // Blending logarithms makes doubling and halving cancel: ratios 2 and 0.5 at t = 0.5 give 1,
    // where a plain average would give 1.25.
    return std::pow(2.f, Mathf::LerpUnclamped(std::log2(sx), std::log2(sy), t));
}

SK_REGISTER(CanvasScaler) {
    RegisterComponent<CanvasScaler, Behaviour>("CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit)
        .Field("defaultSpriteDPI", &CanvasScaler::defaultSpriteDPI);
}

}  // namespace sk::ui
