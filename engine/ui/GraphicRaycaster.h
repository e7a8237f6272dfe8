#pragma once
#include "engine/ui/BaseRaycaster.h"

namespace sk::ui {

class Canvas;

// Finds the graphics of its canvas under the pointer: raycast targets whose rectangle holds the
// point and that no canvas group, mask or other raycast filter above them refuses. Graphics of
// nested canvases count too unless those carry a raycaster of their own.
class GraphicRaycaster : public BaseRaycaster {
public:
    bool ignoreReversedGraphics = true;

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    Camera* eventCamera() const override;
    int sortOrderPriority() const override;
    int renderOrderPriority() const override;
    const BaseRaycaster* rootRaycaster() const override;

    Canvas* canvas() const;
};

}  // namespace sk::ui
