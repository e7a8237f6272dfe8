#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/ICanvasRaycastFilter.h"

namespace sk::ui {

class Graphic;

// Draws only the parts of the graphics below it that fall inside the shape of the graphic on its own
// object (through the stencil, so a sprite's transparent parts mask too), and lets the pointer reach
// them only inside that graphic's rectangle. Masks inside masks intersect through their bounds.
class Mask : public Behaviour, public ICanvasRaycastFilter {
public:
    bool showMaskGraphic = true;

    Graphic* graphic() const;
    bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sk::ui
