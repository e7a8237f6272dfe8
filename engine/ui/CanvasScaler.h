#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace sk::ui {

class Canvas;

// Sets the scale factor of the root canvas on its object from the screen size: a constant factor,
// or scaled so that the reference resolution (720x1280, the size content is authored for) fits the
// screen, matching its width, its height or a blend of the two (in log space).
class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{720.f, 1280.f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.f;  // 0 width, 1 height
    float scaleFactor = 1.f;         // ConstantPixelSize
    float referencePixelsPerUnit = 100.f;
    float defaultSpriteDPI = 96.f;   // ConstantPhysicalSize: art is authored at this density

    // The factor for a screen of that size and density.
    float ScaleFor(Vector2 screenSize, float dpi) const;
};

}  // namespace sk::ui
