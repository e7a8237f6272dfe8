#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/ICanvasRaycastFilter.h"

namespace sk::ui {

class RectTransform;

// Clips every graphic below it to its rectangle (on the CPU, no stencil), and lets the pointer reach
// them only inside it.
class RectMask2D : public Behaviour, public ICanvasRaycastFilter {
public:
    bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) override;
    void OnEnable() override;
    void OnDisable() override;
    RectTransform* rectTransform() const;
};

}  // namespace sk::ui
