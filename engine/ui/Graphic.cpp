/*
 * Finds a graphic's rectangle and canvas, decides whether a point may hit it, and keeps its fade
 * and its mesh. GetMesh calls OnPopulateMesh only when something it compares has changed since the
 * last build. The fade colour is worked out from the clock whenever it is read and is not among
 * the values GetMesh itself compares.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/RectTransform.h"

namespace sk::ui {

// Null when the object has a plain Transform, so callers check it.
RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

// The nearest enabled canvas, starting with the object itself; disabled ones are passed over.
Canvas* Graphic::canvas() const {
    for (Transform* t = transform(); t; t = t->parent())
        for (auto* c : t->sceneObject()->GetComponents<Canvas>())
            if (c->enabled()) return c;
    return nullptr;
}

void Graphic::Awake() {
    // Without a rectangle there is nothing to draw or to hit: say so once, where it was made.
    if (!rectTransform())
        Log::Error("UI graphic on \"" + sceneObject()->name() +
                   "\" needs a RectTransform (give the object \"transform\": {\"type\": \"RectTransform\"})");
}

// The canvas above orders its graphics again when one comes, goes or is switched.
void Graphic::OnEnable() { transform()->MarkSubtreeChanged(); }
void Graphic::OnDisable() { transform()->MarkSubtreeChanged(); }
void Graphic::OnDestroy() { transform()->MarkSubtreeChanged(); }

Canvas* Graphic::cachedCanvas() const {
    // Spares the climb through the parents while that canvas exists; otherwise the search runs.
    if (Canvas* c = drawnBy_.get()) return c;
    return canvas();
}

// Asks the enabled filters on this object and its ancestors, and a single refusal rejects the
// point. With no filters the answer is true; the graphic's own rectangle is not tested here.
bool Graphic::Raycast(Vector2 screenPoint, Camera* eventCamera) const {
    bool ignoreParentGroups = false;
    for (Transform* t = transform(); t; t = t->parent()) {
        bool stop = false;
        for (Component* c : t->sceneObject()->GetComponents<Component>()) {
            if (!c->enabled()) continue;
            // Only noted here, so the other filters on the canvas's object are still asked before
            // the climb ends.
            if (auto* canvas = dynamic_cast<Canvas*>(c); canvas && canvas->overrideSorting()) stop = true;
            auto* filter = dynamic_cast<ICanvasRaycastFilter*>(c);
            if (!filter) continue;
            bool valid = true;
            if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
                if (ignoreParentGroups) continue;
                // The group that sets this is still asked itself. The groups after it are skipped,
                // while filters of other kinds go on counting.
                if (group->ignoreParentGroups) ignoreParentGroups = true;
                valid = filter->IsRaycastLocationValid(screenPoint, eventCamera);
            } else {
                valid = filter->IsRaycastLocationValid(screenPoint, eventCamera);
            }
            if (!valid) return false;
        }
        if (stop) break;
    }
    return true;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    // Starts from the colour as it is at this moment, so a fade begun during another one goes on
    // without a jump. A channel that is switched off gets its current value as the target and
    // holds still.
    Color now = crossFadeColor();
    Color to = target;
    if (!useRGB) to.r = now.r, to.g = now.g, to.b = now.b;
    if (!useAlpha) to.a = now.a;
    fade_.from = now;
    fade_.to = to;
    fade_.unscaled = ignoreTimeScale;
    // Must come from the same clock that crossFadeColor() reads for this fade.
    fade_.start = ignoreTimeScale ? Time::unscaledTime() : Time::time();
    fade_.duration = duration;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // The three ones are placeholders: with useRGB false they are replaced by the current colour.
    CrossFadeColor({1.f, 1.f, 1.f, alpha}, duration, ignoreTimeScale, true, false);
}

Color Graphic::crossFadeColor() const {
    // A duration of zero or less means the target applies at once, and so does one that is not a
    // number.
    if (!(fade_.duration > 0.f)) return fade_.to;
    double now = fade_.unscaled ? Time::unscaledTime() : Time::time();
    // Half a second into a fade of two seconds gives 0.25.
    float t = static_cast<float>((now - fade_.start) / fade_.duration);
    return Color::Lerp(fade_.from, fade_.to, t);
}

const Mesh& Graphic::GetMesh(float pixelsPerUnit) {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    // Called ahead of the condition, because inside it the call would be skipped whenever an
    // earlier test was already true.
    bool changed = ContentChanged(pixelsPerUnit);
    if (!built_ || dirty_ || changed || !(r == meshRect_) || !(color == meshColor_)) {
        mesh_.Clear();
        OnPopulateMesh(mesh_);
        ++meshesBuilt_;
        built_ = true;
        dirty_ = false;
        meshRect_ = r;
        meshColor_ = color;
    }
    return mesh_;
}

void Graphic::AddQuad(Mesh& mesh, const Rect& rect, const Rect& uv, const Color& c) {
    // Offsets the indices so that several quads can share a mesh: the second one starts at 4 and
    // gets the triangles 4, 5, 6 and 6, 7, 4. Positions and uv must list the corners in the same
    // order.
    auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({rect.xMin(), rect.yMin(), 0.f});
    mesh.vertices.push_back({rect.xMin(), rect.yMax(), 0.f});
    mesh.vertices.push_back({rect.xMax(), rect.yMax(), 0.f});
    mesh.vertices.push_back({rect.xMax(), rect.yMin(), 0.f});
    mesh.uv.push_back({uv.xMin(), uv.yMin()});
    mesh.uv.push_back({uv.xMin(), uv.yMax()});
    mesh.uv.push_back({uv.xMax(), uv.yMax()});
    mesh.uv.push_back({uv.xMax(), uv.yMin()});
    for (int i = 0; i < 4; ++i) mesh.colors.push_back(c);
    for (std::uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) mesh.triangles.push_back(base + i);
}

void Graphic::OnPopulateMesh(Mesh& mesh) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    AddQuad(mesh, rt->rect(), {0.f, 0.f, 1.f, 1.f}, color);
}

SK_REGISTER(Graphic) {
    RegisterComponent<Graphic, Behaviour>("Graphic")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget);
    RegisterComponent<MaskableGraphic, Graphic>("MaskableGraphic").Field("maskable", &MaskableGraphic::maskable);
}

}  // namespace sk::ui
