#pragma once
#include <memory>

#include "engine/render/SpriteAsset.h"
#include "engine/render/Texture.h"
#include "engine/ui/MaskableGraphic.h"

namespace sk::ui {

// A texture in the rectangle through a window of texture coordinates (uvRect), which can be moved
// to scroll a repeating texture. The texture is an authored picture or one made at run time.
class RawImage : public MaskableGraphic {
public:
    std::shared_ptr<SpriteAsset> texture;  // authored
    Rect uvRect{0.f, 0.f, 1.f, 1.f};

    // A texture made at run time (a render texture's, a readable one) shown instead of `texture`.
    void SetTexture(std::shared_ptr<Texture> t) { runtimeTexture_ = std::move(t); }
    const std::shared_ptr<Texture>& runtimeTexture() const { return runtimeTexture_; }
    const Texture* mainTexture() const override;
    void SetNativeSize() override;

protected:
    void OnPopulateMesh(Mesh& mesh) override;
    bool ContentChanged(float pixelsPerUnit) override;

private:
    std::shared_ptr<Texture> runtimeTexture_;
    Rect lastUv_{0.f, 0.f, 1.f, 1.f};
};

}  // namespace sk::ui
