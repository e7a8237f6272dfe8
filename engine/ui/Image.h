#pragma once
#include <memory>

#include "engine/render/SpriteAsset.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/MaskableGraphic.h"

namespace sk::ui {

// A sprite in the rectangle: stretched (simple), nine-sliced by the sprite's borders (sliced),
// repeated at its native size (tiled) or partly shown (filled: horizontally, vertically or radially
// by fillAmount from fillOrigin). Without a sprite it is a plain rectangle of its colour (which
// can still be filled).
class Image : public MaskableGraphic, public ILayoutElement {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // fillOrigin values: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1; Radial90 BottomLeft 0,
    // TopLeft 1, TopRight 2, BottomRight 3; Radial180 Bottom 0, Left 1, Top 2, Right 3; Radial360 Bottom 0,
    // Right 1, Top 2, Left 3.

    std::shared_ptr<SpriteAsset> sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1.f;
    bool fillClockwise = true;
    int fillOrigin = 0;
    float pixelsPerUnitMultiplier = 1.f;

    // Sprite pixels per canvas unit.
    float pixelsPerUnit() const;
    // The rectangle takes the sprite's size (anchors collapsed to their minimum).
    void SetNativeSize() override;
    const Texture* mainTexture() const override;

    float preferredWidth() const override;
    float preferredHeight() const override;

protected:
    void OnPopulateMesh(Mesh& mesh) override;
    bool ContentChanged(float pixelsPerUnit) override;

private:
    Rect DrawingRect(const Rect& rect) const;
    void PopulateSimple(Mesh& mesh, const Rect& rect, const Rect& uv) const;
    void PopulateSliced(Mesh& mesh, const Rect& rect, const Rect& uv) const;
    void PopulateTiled(Mesh& mesh, const Rect& rect, const Rect& uv) const;
    void PopulateFilled(Mesh& mesh, const Rect& rect, const Rect& uv) const;

    struct Inputs {
        const SpriteAsset* sprite = nullptr;
        const Texture* texture = nullptr;
        Type type = Type::Simple;
        bool preserveAspect = false, fillCenter = true, fillClockwise = true;
        FillMethod fillMethod = FillMethod::Radial360;
        float fillAmount = 1.f, ppu = 1.f;
        int fillOrigin = 0;
        bool operator==(const Inputs&) const = default;
    } inputs_;
};

}  // namespace sk::ui
