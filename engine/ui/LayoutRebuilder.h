#pragma once

namespace sk::ui {

class RectTransform;

// Runs every layout below a rect transform: layout inputs bottom-up and controllers top-down, the
// horizontal axis first, then the vertical one. The canvases do this every frame; code that needs a
// layout's result at once (the sizes of children just made) can call it.
class LayoutRebuilder {
public:
    static void RebuildTree(RectTransform* root);
    static void ForceRebuildLayoutImmediate(RectTransform* root) { RebuildTree(root); }
};

}  // namespace sk::ui
