#pragma once

namespace sk::ui {

// The canvases' part of the frame: root canvases take the screen's size and scale, layout groups
// and size fitters place their children (all of them, inside canvases or not), and every canvas
// orders its graphics (and, when drawing, its draw list). It runs before the event system's raycasts and before the canvases are drawn.
class CanvasUpdate {
public:
    enum class Stage { Input, Render, Force };
    static void Perform(Stage stage);
    // Hooks the render step of the frame loop (once; canvases do it when first enabled).
    static void InstallHooks();

private:
    static inline bool renderDone_ = false;
};

}  // namespace sk::ui
