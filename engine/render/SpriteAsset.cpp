/*
 * Ties a sprite's authored data to the texture drawn for it. A file-backed asset gets its sizes
 * and metadata in LoadResource and asks the sprite system for a texture only when sprite() is
 * called while drawing is on. One from Create arrives with its texture and leaves file_ empty, and
 * that emptiness is what sprite() and ReadPixels test to tell the two kinds apart.
 */
#include "engine/render/SpriteAsset.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"

namespace sk {

std::shared_ptr<Resource> SpriteAsset::LoadResource(const std::string& path, const std::type_info&) {
    auto file = Resources::Locate(path, {".svg", ".png"});
    if (file.empty()) return nullptr;
    double w = 0, h = 0;
    std::string why;
    if (!SpriteRasterizer::ReadAuthoredSize(file, w, h, why)) {
        Log::Error("Sprite Resources/" + path + ": " + why);
        return nullptr;
    }
    auto asset = std::make_shared<SpriteAsset>();
    asset->file_ = file;
    asset->meta_ = SpriteRasterizer::ReadMeta(file);
    asset->width_ = static_cast<float>(w);
    asset->height_ = static_cast<float>(h);
    // Fills the sprite in authored pixels with no texture, so its size and pivot can be read
    // before anything is drawn. The first successful pass through sprite() replaces the whole
    // struct with one in texture pixels.
    asset->sprite_.rect = asset->rect();
    asset->sprite_.pivot = asset->meta_.pivot;
    asset->sprite_.pixelsPerUnit = asset->meta_.pixelsPerUnit;
    asset->sprite_.border = asset->meta_.border;
    asset->sprite_.path = path;
    return asset;
}

std::shared_ptr<SpriteAsset> SpriteAsset::Create(std::shared_ptr<Texture> texture, const Rect& rect, Vector2 pivot,
                                                 float pixelsPerUnit, Vector4 border) {
    auto asset = std::make_shared<SpriteAsset>();
    // Written as a negated comparison so that NaN is caught along with zero and negatives; size()
    // divides by this value.
    if (!(pixelsPerUnit > 0.f) || !std::isfinite(pixelsPerUnit)) {
        Log::Warning("SpriteAsset::Create: pixels per unit must be positive; using 100");
        pixelsPerUnit = 100.f;
    }
    asset->meta_.pixelsPerUnit = pixelsPerUnit;
    asset->meta_.pivot = pivot;
    asset->meta_.border = border;
    asset->width_ = std::max(rect.width, 0.f);
    asset->height_ = std::max(rect.height, 0.f);
    asset->sprite_.texture = std::move(texture);
    asset->sprite_.rect = rect;
    asset->sprite_.pivot = pivot;
    asset->sprite_.pixelsPerUnit = pixelsPerUnit;
    asset->sprite_.border = border;
    return asset;
}

const Sprite& SpriteAsset::sprite() {
    if (file_.empty()) return sprite_;  // made by code: it already has its texture
    // A new context (or the first draw) needs the texture made again.
    std::uint64_t generation = GraphicsDevice::contextGeneration();
    // Loads when there is no texture yet or when the one held belongs to an earlier GL context.
    // With no sprite system the last sprite is returned as it is. The reference points at a
    // member, so a later call may change what it shows.
    if (RenderSystem::sprites() && (!sprite_.texture || spriteGeneration_ != generation)) {
        sprite_ = RenderSystem::sprites()->Load(file_);
        // Load names the sprite after the file it opened; this puts back the resource path.
        sprite_.path = path();
        spriteGeneration_ = generation;
    }
    return sprite_;
}

std::optional<Image> SpriteAsset::ReadPixels() const {
    if (file_.empty()) {
        const Image* cpu = sprite_.texture ? sprite_.texture->pixels() : nullptr;
        if (!cpu) {
            Log::Error("Sprite: a made sprite's texture is not readable");
            return std::nullopt;
        }
        return cpu->Crop(static_cast<int>(sprite_.rect.x), static_cast<int>(sprite_.rect.y),
                         static_cast<int>(sprite_.rect.width), static_cast<int>(sprite_.rect.height));
    }
    // Rounds to the nearest whole pixel and never below one: 20.4 becomes 20, and 0.3 becomes 1
    // rather than an empty image.
    const int w = std::max(1, static_cast<int>(std::lround(width_)));
    const int h = std::max(1, static_cast<int>(std::lround(height_)));
    Image image;
    std::string error;
    if (!SpriteRasterizer::DrawImage(file_, w, h, image, error)) {
        Log::Error("Sprite Resources/" + path() + " " + error);
        return std::nullopt;
    }
    return image;
}

}  // namespace sk
