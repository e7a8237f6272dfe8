/*
 * Runs the canvas pass in a fixed order: root transforms, layout, the willRenderCanvases event,
 * then graphics ordering and pass refresh. Each step reads what the ones before it wrote.
 */
#include "engine/ui/CanvasUpdate.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"

namespace sk::ui {

void CanvasUpdate::InstallHooks() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // Clearing the flag at the input step lets the render stage run again in the new frame.
    Engine::AddHook(Engine::Hook::Input, [] { renderDone_ = false; });
    Engine::AddHook(Engine::Hook::Render, [] { Perform(Stage::Render); });
}

void CanvasUpdate::Perform(Stage stage) {
    if (stage == Stage::Render) {
        // Once a frame: from the render hook or from the first canvas pass, whichever comes first.
        if (renderDone_) return;
        renderDone_ = true;
    }
    const bool drawing = stage != Stage::Input && RenderSystem::active();
    // Handles in a copied list, since layout and event callbacks may enable, disable or destroy
    // canvases while this runs.
    std::vector<Handle<Canvas>> canvases(Canvas::all().begin(), Canvas::all().end());
    for (auto& h : canvases) {
        Canvas* c = h.get();
        if (c && c->renderMode != RenderMode::WorldSpace && c->isRootCanvas()) c->UpdateRootTransform();
    }
    LayoutRebuilder::RebuildAll();
    if (stage != Stage::Input) Guarded("canvas will render", nullptr, [] { Canvas::willRenderCanvases.Raise(); });
    for (auto& h : canvases) {
        Canvas* c = h.get();
        if (!c) continue;
        // A nested canvas without its own sorting is skipped, as its graphics belong to the canvas
        // whose pass draws it.
        if (c->isActiveAndEnabled() && c->sortingCanvas() == c) c->Rebuild(drawing);
        c->RefreshPass();
    }
}

}  // namespace sk::ui
