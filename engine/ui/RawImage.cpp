/*
 * Shows a texture as a single quad, with uvRect choosing the part that is seen. A texture set at
 * run time takes precedence over the authored one, both for drawing and for the native size.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/FieldCodec.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace sk::ui {

const Texture* RawImage::mainTexture() const {
    if (runtimeTexture_) return runtimeTexture_.get();
    return texture ? texture->sprite().texture.get() : nullptr;
}

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Vector2 size;
    if (runtimeTexture_) size = {static_cast<float>(runtimeTexture_->width()), static_cast<float>(runtimeTexture_->height())};
    else if (texture) size = {texture->rect().width, texture->rect().height};
    else return;
    // With both anchors on one point the size delta is the whole size. A 256 x 128 texture with a
    // uvRect 0.5 wide and 1 high gives 128 x 128.
    rt->setAnchorMax(rt->anchorMin());
    rt->setSizeDelta({size.x * uvRect.width, size.y * uvRect.height});
}

bool RawImage::ContentChanged(float) {
    // uvRect is a public field without a setter, so a change is noticed by comparing it with the
    // value seen last. Asking again without a new change returns false.
    if (uvRect == lastUv_) return false;
    lastUv_ = uvRect;
    return true;
}

void RawImage::OnPopulateMesh(Mesh& mesh) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    AddQuad(mesh, rt->rect(), uvRect, color);
}

SK_REGISTER(RawImage) {
    RegisterComponent<RawImage, MaskableGraphic>("RawImage")
        .Field("texture", &RawImage::texture)
        .Field("uvRect", &RawImage::uvRect);
}

}  // namespace sk::ui
