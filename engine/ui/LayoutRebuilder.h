#pragma once
#include <vector>

namespace sk {
class Component;
}

namespace sk::ui {

class RectTransform;

// Runs the layouts: layout inputs bottom-up and controllers top-down, the horizontal axis first,
// then the vertical one. Layout groups and size fitters list themselves while enabled, so the work
// is in proportion to what they lay out, not to the size of the UI. The canvases run every layout
// each frame; code that needs a layout's result at once (the sizes of children just made) can ask.
class LayoutRebuilder {
public:
    static void RebuildAll();
    // Only the layouts at or below `root`.
    static void RebuildTree(RectTransform* root);
    static void ForceRebuildLayoutImmediate(RectTransform* root) { RebuildTree(root); }

    // A component that implements ILayoutController lists itself while enabled (ours do).
    static void Register(Component* controller);
    static void Unregister(Component* controller);

private:
    static void Rebuild(const RectTransform* under);
};

}  // namespace sk::ui
