#pragma once
#include "engine/ui/Graphic.h"

namespace sk::ui {

// A graphic that stencil masks and clipping rectangles act on (all graphics here are; the flag lets
// one opt out).
class MaskableGraphic : public Graphic {
public:
    bool maskable = true;
};

}  // namespace sk::ui
