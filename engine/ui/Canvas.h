#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace sk {
class Camera;
class Renderer2D;
}  // namespace sk

namespace sk::ui {

class Graphic;
class GraphicRaycaster;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// The root of a UI: draws the graphics below it in hierarchy order (later children on top).
// A root canvas in screen space covers the screen: its rect transform is sized to the screen over
// the scale factor (set by a CanvasScaler on the same object). Screen-space canvases draw after the
// cameras, at RenderSystem::kOverlayPassOrder + their sorting order; a canvas nested in another
// draws with it unless it overrides the sorting. Overlay canvases use screen pixels as world units;
// camera canvases stand planeDistance in front of their camera and fill its view.
class Canvas : public Behaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Handle<Camera> worldCamera;
    float planeDistance = 100.f;
    float referencePixelsPerUnit = 100.f;

    int sortingOrder() const;  // a nested canvas that does not override answers its parent's
    void setSortingOrder(int order);
    int ownSortingOrder() const { return sortingOrder_; }  // as authored, overriding or not
    bool overrideSorting() const { return overrideSorting_; }
    void setOverrideSorting(bool value);
    float scaleFactor() const;  // a nested canvas answers its root's
    void setScaleFactor(float value);

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The nearest enabled canvas above this one.
    Canvas* parentCanvas() const;
    // The canvas whose pass draws this one: itself when root or overriding, else its parent's.
    Canvas* sortingCanvas() const;
    RectTransform* rectTransform() const;
    // The camera that sees this canvas (null for overlay canvases).
    Camera* eventCamera() const;
    // Screen pixels per canvas unit.
    float pixelsPerUnit() const { return scaleFactor(); }

    // Every enabled canvas, in the order they were enabled.
    static const std::vector<Canvas*>& all();
    // Lays out and orders every canvas now (what the frame loop does before raycasts and drawing).
    static void ForceUpdateCanvases();
    // Raised when canvases have been laid out, before they are drawn.
    static inline Event<> willRenderCanvases;

    // The graphics this canvas's pass draws, in drawing order, as last ordered.
    struct GraphicEntry {
        Handle<Graphic> graphic;
        int depth = 0;
        Handle<GraphicRaycaster> raycaster;  // the nearest raycaster of a canvas above the graphic
        Matrix4x4 world;                     // its local-to-world matrix when ordered
    };
    const std::vector<GraphicEntry>& orderedGraphics() const { return graphics_; }
    // Graphics ordered since the program started: a canvas whose tree did not change since it last
    // ordered it keeps that order and adds nothing.
    static std::uint64_t graphicsOrdered() { return graphicsOrdered_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class CanvasUpdate;
    struct DrawOp {
        enum class Kind { Draw, PushMask, PopMask } kind = Kind::Draw;
        Handle<Graphic> graphic;
        Matrix4x4 world;
        float alpha = 1.f;
        bool clipped = false;
        Rect clip;  // canvas space
        std::uint8_t stencil = 0;
    };
    void RefreshPass();
    int PassOrder() const;
    void UpdateRootTransform();
    void Rebuild(bool forDrawing);
    bool UpToDate(bool forDrawing) const;
    static void InvalidateAll();
    void Draw(Renderer2D& renderer);
    void DrawGraphic(Renderer2D& renderer, const DrawOp& op, const Matrix4x4& canvasWorld, const Matrix4x4& worldToCanvas);

    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1.f;
    EventToken pass_ = 0;
    int passOrder_ = 0;
    std::vector<GraphicEntry> graphics_;
    std::vector<DrawOp> ops_;
    bool usesStencil_ = false;

    // What the last ordering read that changes without a notice (plain fields), and the stamps
    // it was made at.
    struct Watched {
        Handle<Component> component;
        float alpha = 1.f;
        bool flag = false;  // ignoreParentGroups of a group, showMaskGraphic of a mask
    };
    std::vector<Watched> watched_;
    bool built_ = false;
    bool builtForDrawing_ = false;
    std::uint64_t builtStamp_ = 0;
    std::uint64_t builtVersion_ = 0;
    static inline std::uint64_t graphicsOrdered_ = 0;
};

}  // namespace sk::ui
