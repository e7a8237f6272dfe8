#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

#include "engine/core/Math.h"
#include "engine/core/Resource.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRasterizer.h"

namespace sk {

// A sprite in the resources ("Resources/<path>.svg" or ".png", with an optional sidecar
// "<file>.meta.json"). Its sizes are known without drawing; its texture is made on first use while
// drawing is on.
class SpriteAsset : public Resource {
public:
    static std::shared_ptr<Resource> LoadResource(const std::string& path, const std::type_info& requested);
    // A sprite made by code over a texture it already has (a render texture's, a readable one):
    // `rect` in texture pixels, bottom-left origin.
    static std::shared_ptr<SpriteAsset> Create(std::shared_ptr<Texture> texture, const Rect& rect,
                                               Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.f,
                                               Vector4 border = {});

    const std::filesystem::path& file() const { return file_; }
    const SpriteMeta& meta() const { return meta_; }
    // In authored pixels (a made sprite's: texture pixels).
    Rect rect() const { return {0.f, 0.f, width_, height_}; }
    Vector2 pivot() const { return meta_.pivot; }
    float pixelsPerUnit() const { return meta_.pixelsPerUnit; }
    Vector4 border() const { return meta_.border; }
    // World size: authored pixels over pixels per unit.
    Vector2 size() const { return {width_ / meta_.pixelsPerUnit, height_ / meta_.pixelsPerUnit}; }

    // The drawable sprite; without drawing (or before the first draw) its texture is null.
    const Sprite& sprite();

    // Its pixels on the CPU, one per authored pixel (straight alpha, bottom row first), whether or not
    // anything is drawn: the start of a readable copy. A made sprite gives its texture's readable pixels
    // under its rectangle. Nothing (logged) when there are none to read.
    std::optional<Image> ReadPixels() const;


private:
    std::filesystem::path file_;
    SpriteMeta meta_;
    float width_ = 0.f, height_ = 0.f;
    Sprite sprite_;
    std::uint64_t spriteGeneration_ = 0;
};

}  // namespace sk
