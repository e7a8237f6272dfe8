#pragma once
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace sk {

class SpriteAsset;

// A sprite's shape in the stencil: sprite renderers that interact with masks show only inside
// (or only outside) the masks covering them. Texels at or under `alphaCutoff` are not part of the
// shape. Without a custom range a mask affects every renderer its cameras draw; with one, only
// renderers sorted after the back bound and up to the front bound (sorting layer, then order).
// Authored fields: "sprite", "alphaCutoff", "isCustomRangeActive", "frontSortingLayerName",
// "frontSortingOrder", "backSortingLayerName", "backSortingOrder".
class SpriteMask : public Renderer {
public:
    std::shared_ptr<SpriteAsset> sprite;
    float alphaCutoff = 0.2f;
    bool isCustomRangeActive = false;
    int frontSortingOrder = 0;
    int backSortingOrder = 0;

    int frontSortingLayerID() const { return frontLayerId_; }
    void SetFrontSortingLayerID(int id) { frontLayerId_ = id; }
    int backSortingLayerID() const { return backLayerId_; }
    void SetBackSortingLayerID(int id) { backLayerId_ = id; }
    std::string frontSortingLayerName() const;
    void SetFrontSortingLayerName(const std::string& name);
    std::string backSortingLayerName() const;
    void SetBackSortingLayerName(const std::string& name);

protected:
    friend class CameraPass;
    // The shape, drawn while the renderer writes the stencil.
    void Draw(Renderer2D& renderer, const Camera& camera) override;
    bool isMask() const override { return true; }

private:
    int LayerId(const std::string& name) const;
    int frontLayerId_ = 0;
    int backLayerId_ = 0;
};

}  // namespace sk
