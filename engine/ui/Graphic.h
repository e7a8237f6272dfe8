#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace sk {
class Camera;
class Texture;
}  // namespace sk

namespace sk::ui {

class Canvas;
class RectTransform;

// Something a canvas draws: a mesh in the rect transform's space, coloured, optionally textured,
// and a target for pointer raycasts. Subclasses describe their mesh in OnPopulateMesh; it is built
// again only when the rectangle, the colour or (as the subclass reports) its content changed.
class Graphic : public Behaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The nearest enabled canvas above (or on) this object.
    Canvas* canvas() const;
    // The same, as the canvases last found it while ordering their graphics (cheap; per frame).
    Canvas* cachedCanvas() const;
    // Position in its canvas's drawing order (higher is drawn later); -1 before it was ordered.
    int depth() const { return depth_; }

    // Whether the pointer hits this graphic as far as the components above it are concerned:
    // canvas groups that block no raycasts, and raycast filters (masks, clipping, custom filters).
    virtual bool Raycast(Vector2 screenPoint, Camera* eventCamera) const;

    void SetVerticesDirty() { dirty_ = true; }
    void SetAllDirty() { dirty_ = true; }
    virtual void SetNativeSize() {}

    // A tint on top of `color` that eases to `target` over `duration` seconds (Selectable states).
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    Color crossFadeColor() const;

    // The mesh as drawn at `pixelsPerUnit` screen pixels per canvas unit, built if out of date.
    const Mesh& GetMesh(float pixelsPerUnit);
    virtual const Texture* mainTexture() const { return nullptr; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Meshes built since the program started (what a frame's UI work is counted in).
    static std::uint64_t meshesBuilt() { return meshesBuilt_; }

protected:
    // Default: the rectangle in `color`.
    virtual void OnPopulateMesh(Mesh& mesh);
    // True when something the mesh depends on changed since the last call (subclasses keep copies).
    virtual bool ContentChanged(float pixelsPerUnit) { (void)pixelsPerUnit; return false; }
    static void AddQuad(Mesh& mesh, const Rect& rect, const Rect& uv, const Color& color);

private:
    friend class Canvas;
    Mesh mesh_;
    bool dirty_ = true;
    bool built_ = false;
    std::uint64_t meshVersion_ = 0;
    Color meshColor_;
    Rect meshRect_;
    int depth_ = -1;
    Handle<Canvas> drawnBy_;  // the canvas that last ordered it
    static inline std::uint64_t meshesBuilt_ = 0;

    struct Fade {
        Color from{1.f, 1.f, 1.f, 1.f}, to{1.f, 1.f, 1.f, 1.f};
        double start = 0.0;
        float duration = 0.f;
        bool unscaled = true;
    } fade_;
};

}  // namespace sk::ui
