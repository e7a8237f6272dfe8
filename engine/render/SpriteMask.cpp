/*
 * Draws a sprite's quad as a mask shape and keeps the two sorting layers that bound a custom
 * range. Layers are stored as ids and authored as names, so the name accessors convert both ways
 * through SortingLayer. Draw only issues the geometry; it consults neither the cutoff nor the
 * range.
 */
#include "engine/render/SpriteMask.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteAsset.h"

namespace sk {

// A negative id means the name is unknown. The setters by name then store the default layer, so a
// misspelt name changes the range instead of leaving the previous bound in place.
int SpriteMask::LayerId(const std::string& layerName) const {
    const int id = SortingLayer::NameToID(layerName);
    if (id >= 0) return id;
    Log::Warning("SpriteMask on \"" + name() + "\": no sorting layer named \"" + layerName + "\"; using \"Default\"");
    return SortingLayer::kDefaultId;
}

std::string SpriteMask::frontSortingLayerName() const { return SortingLayer::IDToName(frontLayerId_); }
void SpriteMask::SetFrontSortingLayerName(const std::string& n) { frontLayerId_ = LayerId(n); }
std::string SpriteMask::backSortingLayerName() const { return SortingLayer::IDToName(backLayerId_); }
void SpriteMask::SetBackSortingLayerName(const std::string& n) { backLayerId_ = LayerId(n); }

void SpriteMask::Draw(Renderer2D& renderer, const Camera&) {
    if (!sprite) return;
    // Asking for the drawable sprite may make its texture on the spot, so the validity check has
    // to come after this call.
    const Sprite& s = sprite->sprite();
    if (!s.valid()) return;
    std::shared_ptr<Texture> replaced = blockTexture();
    // A texture from the property block stands in for the sprite's own, but the quad and its
    // texture coordinates still come from the sprite.
    renderer.DrawQuad(replaced ? replaced.get() : s.texture.get(), transform()->localToWorldMatrix(), s.bounds(), s.uv(),
                      Color::white());
}

SK_REGISTER(SpriteMask) {
    RegisterComponent<SpriteMask, Renderer>("SpriteMask")
        .Field("sprite", &SpriteMask::sprite)
        .Field("alphaCutoff", &SpriteMask::alphaCutoff)
        .Field("isCustomRangeActive", &SpriteMask::isCustomRangeActive)
        .Property("frontSortingLayerName", &SpriteMask::frontSortingLayerName, &SpriteMask::SetFrontSortingLayerName)
        .Field("frontSortingOrder", &SpriteMask::frontSortingOrder)
        .Property("backSortingLayerName", &SpriteMask::backSortingLayerName, &SpriteMask::SetBackSortingLayerName)
        .Field("backSortingOrder", &SpriteMask::backSortingOrder);
}

}  // namespace sk
