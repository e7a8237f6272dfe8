#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace sk {
class SceneObject;
}

namespace sk::ui {

// A transform laid out inside its parent's rectangle: anchors (fractions of the parent's rectangle),
// a pivot (fraction of its own), the pivot's offset from the anchor point and the size beyond the
// anchors' span. The local position follows these (and the parent's size) and writing the local or
// world position moves the anchored position instead.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    // A new object carrying a rect transform, under `parent` (or at the root of the active scene).
    // Its callbacks run before this returns, as for any new object.
    static SceneObject* CreateObject(const std::string& name, Transform* parent = nullptr);
    // The rect transform of `object`, or null.
    static RectTransform* Of(const SceneObject* object);

    Vector2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(Vector2 v);
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void setAnchoredPosition(Vector2 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vector2 v);
    Vector2 pivot() const { return pivot_; }
    void setPivot(Vector2 v);
    // Corners relative to the anchors: lower-left and upper-right.
    Vector2 offsetMin() const;
    void setOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void setOffsetMax(Vector2 v);

    // In the transform's own space, the pivot at the origin.
    Rect rect() const;
    Vector2 size() const { Rect r = rect(); return {r.width, r.height}; }
    // Bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetWorldCorners(Vector3 corners[4]) const;

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the axis to one edge of the parent, `inset` from it, with that size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The parent's rectangle (a zero rectangle when the parent has none).
    Rect parentRect() const;

protected:
    void Changed() override;

private:
    Vector2 AnchorReference() const;
    void Relayout();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.f, 100.f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 lastLocal_;
    mutable Rect cachedRect_;
    mutable std::uint64_t cachedVersion_ = ~std::uint64_t{0};
};

}  // namespace sk::ui
