// The UI's share of a frame with drawing off: a screen of buttons in a scroll view laid out by a grid,
// with and without a finger dragging over it (layout, ordering, raycasts, event delivery), and how
// many graphics were ordered and meshes built per frame.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace {

using namespace sk;

// Leaves its objects in the world and hands none back, so the caller resets the world before and
// after. The nesting is canvas, view, content, then one button with a label per step of the loop;
// the event system stands beside the canvas.
void BuildScreen(int buttons) {
    SceneObject* canvas = ui::RectTransform::CreateObject("Canvas");
    canvas->AddComponent<ui::CanvasScaler>();
    canvas->AddComponent<ui::Canvas>();
    canvas->AddComponent<ui::GraphicRaycaster>();
    SceneObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
    SceneObject* view = ui::RectTransform::CreateObject("View", canvas->transform());
    auto* vr = ui::RectTransform::Of(view);
    // Anchors on opposite corners with a zero size delta stretch the view over the whole canvas.
    vr->setAnchorMin({0, 0});
    vr->setAnchorMax({1, 1});
    vr->setSizeDelta({0, 0});
    view->AddComponent<ui::Image>();
    view->AddComponent<ui::RectMask2D>();
    auto* scroll = view->AddComponent<ui::ScrollRect>();
    SceneObject* content = ui::RectTransform::CreateObject("Content", view->transform());
    auto* cr = ui::RectTransform::Of(content);
    // Anchored to the view's top edge and as wide as the view, with the pivot at the top: the 4000
    // units of height extend downwards from there.
    cr->setAnchorMin({0, 1});
    cr->setAnchorMax({1, 1});
    cr->setPivot({0.5f, 1});
    cr->setSizeDelta({0, 4000});
    auto* grid = content->AddComponent<ui::GridLayoutGroup>();
    grid->cellSize = {160, 120};
    grid->spacing = {10, 10};
    scroll->content = cr;
    for (int i = 0; i < buttons; ++i) {
        SceneObject* b = ui::RectTransform::CreateObject("Button", content->transform());
        b->AddComponent<ui::Image>();
        b->AddComponent<ui::Button>();
        SceneObject* label = ui::RectTransform::CreateObject("Label", b->transform());
        auto* text = label->AddComponent<ui::Text>();
        text->text = "Item";
        // The label lies over its button; left out of raycasts, it does not take the hit from the
        // button's image.
        text->raycastTarget = false;
    }
}

// Arguments: the number of buttons, then 1 for a dragging finger or 0 for none.
void BM_UiFrame(benchmark::State& state) {
    Log::SetOutputEnabled(false);
    World::Reset();
    Input::Reset();
    BuildScreen(static_cast<int>(state.range(0)));
    const bool dragging = state.range(1) != 0;
    // One frame before the counters are read, so the screen's first layout and mesh building are
    // not counted.
    Engine::Frame(1.f / 60.f);
    if (dragging) Input::QueuePointer(0, Input::PointerAction::Down, {360, 640});
    float y = 640.f;
    // Both counters are running totals, so the values at the start are subtracted at the end.
    const std::uint64_t ordered = ui::Canvas::graphicsOrdered(), meshes = ui::Graphic::meshesBuilt();
    for (auto _ : state) {
        if (dragging) {
            // Moves 7 units a frame and jumps back to 300 once past 1000: 640, 647, ... 997, 1004,
            // 300, 307. The position thus changes on every frame, and the finger is never lifted.
            y = y > 1000.f ? 300.f : y + 7.f;
            Input::QueuePointer(0, Input::PointerAction::Move, {360, y});
        }
        Input::BeginFrame();
        Engine::Frame(1.f / 60.f);
    }
    state.counters["buttons"] = static_cast<double>(state.range(0));
    // The UI work behind the time: an idle screen orders and builds nothing.
    const double frames = static_cast<double>(state.iterations());
    state.counters["ordered/frame"] = static_cast<double>(ui::Canvas::graphicsOrdered() - ordered) / frames;
    state.counters["meshes/frame"] = static_cast<double>(ui::Graphic::meshesBuilt() - meshes) / frames;
    World::Reset();
    Input::Reset();
}
// The run without buttons gives the fixed cost of the canvas, view and event system, to hold the
// other two against.
BENCHMARK(BM_UiFrame)->Args({0, 0})->Args({200, 0})->Args({200, 1})->Unit(benchmark::kMicrosecond);

}  // namespace
