#include "engine/render/SpriteRasterizer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/render/CairoImage.h"
#include "engine/render/GraphicsDevice.h"

namespace sk {

struct SpriteRasterizer::Source {
    enum class Kind { Missing, Svg, Png } kind = Kind::Missing;
    SpriteMeta meta;
    double width = 0, height = 0;  // authored pixels
    RsvgHandle* svg = nullptr;     // kept parsed so other sizes need no second parse

    ~Source() {
        if (svg) g_object_unref(svg);
    }
};

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool ReadNumber(const nlohmann::json& object, const char* key, float& out, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_number()) {
        Log::Warning("Sprite metadata " + where + ": \"" + key + "\" is not a number; using the default");
        return false;
    }
    out = it->get<float>();
    return true;
}

}  // namespace

SpriteRasterizer::SpriteRasterizer(GraphicsDevice& device) : device_(device) {}
SpriteRasterizer::~SpriteRasterizer() = default;

std::filesystem::path SpriteRasterizer::MetaPathFor(const std::filesystem::path& imagePath) {
    std::filesystem::path meta = imagePath;
    meta += ".meta.json";
    return meta;
}

SpriteMeta SpriteRasterizer::ReadMeta(const std::filesystem::path& imagePath) {
    SpriteMeta meta;
    const std::filesystem::path metaPath = MetaPathFor(imagePath);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(metaPath, ec)) return meta;
    const std::string where = metaPath.string();
    std::ifstream in(metaPath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Warning("Sprite metadata " + where + " is not a JSON object; using defaults");
        return meta;
    }
    float ppu = meta.pixelsPerUnit;
    if (ReadNumber(json, "pixelsPerUnit", ppu, where)) {
        if (ppu > 0.f && std::isfinite(ppu)) meta.pixelsPerUnit = ppu;
        else Log::Warning("Sprite metadata " + where + ": \"pixelsPerUnit\" must be positive; using 100");
    }
    if (auto it = json.find("pivot"); it != json.end()) {
        if (it->is_object()) {
            ReadNumber(*it, "x", meta.pivot.x, where);
            ReadNumber(*it, "y", meta.pivot.y, where);
        } else {
            Log::Warning("Sprite metadata " + where + ": \"pivot\" is not an object {x, y}; using the centre");
        }
    }
    if (auto it = json.find("border"); it != json.end()) {
        if (it->is_object()) {
            ReadNumber(*it, "left", meta.border.x, where);
            ReadNumber(*it, "bottom", meta.border.y, where);
            ReadNumber(*it, "right", meta.border.z, where);
            ReadNumber(*it, "top", meta.border.w, where);
            meta.border = {std::max(meta.border.x, 0.f), std::max(meta.border.y, 0.f), std::max(meta.border.z, 0.f),
                           std::max(meta.border.w, 0.f)};
        } else {
            Log::Warning("Sprite metadata " + where + ": \"border\" is not an object; no borders");
        }
    }
    if (auto it = json.find("filter"); it != json.end()) {
        const std::string f = it->is_string() ? Lower(it->get<std::string>()) : std::string();
        if (f == "point") meta.filter = TextureFilter::Point;
        else if (f == "bilinear") meta.filter = TextureFilter::Bilinear;
        else Log::Warning("Sprite metadata " + where + ": \"filter\" must be \"point\" or \"bilinear\"");
    }
    return meta;
}

bool SpriteRasterizer::ReadAuthoredSize(const std::filesystem::path& file, double& width, double& height,
                                        std::string& why, RsvgHandle** keepSvg) {
    width = height = 0;
    if (keepSvg) *keepSvg = nullptr;
    const std::string ext = Lower(file.extension().string());
    if (ext == ".svg") {
        GError* error = nullptr;
        RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &error);
        if (!handle) {
            why = std::string("not a readable SVG: ") + (error ? error->message : "unknown error");
            if (error) g_error_free(error);
            return false;
        }
        rsvg_handle_set_dpi(handle, 96.0);
        if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height)) {
            gboolean hasW, hasH, hasViewBox;
            RsvgLength lw, lh;
            RsvgRectangle viewBox;
            rsvg_handle_get_intrinsic_dimensions(handle, &hasW, &lw, &hasH, &lh, &hasViewBox, &viewBox);
            if (hasViewBox) width = viewBox.width, height = viewBox.height;
        }
        if (keepSvg && width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height)) *keepSvg = handle;
        else g_object_unref(handle);
    } else if (ext == ".png") {
        CairoImage png(cairo_image_surface_create_from_png(file.c_str()));
        if (!png.ok()) {
            why = "not a readable PNG";
            return false;
        }
        width = png.width();
        height = png.height();
    } else {
        why = "only .svg and .png files are sprites";
        return false;
    }
    if (!(width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height))) {
        why = "has no size (needs width and height, or a viewBox)";
        return false;
    }
    return true;
}

const SpriteRasterizer::Source& SpriteRasterizer::FindSource(const std::string& key, const std::filesystem::path& path) {
    if (auto it = sources_.find(key); it != sources_.end()) return *it->second;
    auto source = std::make_unique<Source>();
    std::error_code ec;
    std::string why;
    if (!std::filesystem::is_regular_file(path, ec)) {
        Log::Error("Sprite file not found: " + key);
    } else if (!ReadAuthoredSize(path, source->width, source->height, why, &source->svg)) {
        Log::Error("Sprite " + key + ": " + why);
    } else {
        source->kind = source->svg ? Source::Kind::Svg : Source::Kind::Png;
        source->meta = ReadMeta(path);
    }
    return *sources_.emplace(key, std::move(source)).first->second;
}

std::shared_ptr<Texture> SpriteRasterizer::Rasterize(const Source& source, const std::filesystem::path& path,
                                                     int width, int height) {
    CairoImage canvas(width, height);
    cairo_t* cr = canvas.context();
    if (source.kind == Source::Kind::Svg) {
        RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
        GError* error = nullptr;
        if (!rsvg_handle_render_document(source.svg, cr, &viewport, &error)) {
            Log::Error("Sprite " + path.string() + " could not be drawn: " + (error ? error->message : "unknown error"));
            if (error) g_error_free(error);
            return nullptr;
        }
    } else {
        CairoImage png(cairo_image_surface_create_from_png(path.c_str()));
        if (!png.ok()) {
            Log::Error("Sprite " + path.string() + " is no longer a readable PNG");
            return nullptr;
        }
        cairo_scale(cr, width / source.width, height / source.height);
        cairo_set_source_surface(cr, png.surface(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_paint(cr);
    }
    std::vector<std::uint8_t> pixels = canvas.ToPremultipliedRgba();
    auto texture = std::make_shared<Texture>(1, 1, source.meta.filter);
    texture->UploadPremultiplied(width, height, pixels.data());
    ++rasterizations_;
    return texture;
}

Sprite SpriteRasterizer::Fallback(const std::string& path) const {
    Sprite sprite;
    sprite.texture = device_.fallbackTexture();
    sprite.rect = {0.f, 0.f, 1.f, 1.f};
    sprite.pixelsPerUnit = 1.f;
    sprite.path = path;
    sprite.missing = true;
    return sprite;
}

Sprite SpriteRasterizer::Load(const std::filesystem::path& path, float rasterPixelsPerUnit) {
    const std::string key = path.lexically_normal().string();
    const Source& source = FindSource(key, path);
    if (source.kind == Source::Kind::Missing) return Fallback(key);

    const SpriteMeta& meta = source.meta;
    if (!(rasterPixelsPerUnit > 0.f) || !std::isfinite(rasterPixelsPerUnit)) rasterPixelsPerUnit = meta.pixelsPerUnit;
    double scale = rasterPixelsPerUnit / meta.pixelsPerUnit;
    const double maxSize = device_.maxTextureSize();
    if (source.width * scale > maxSize || source.height * scale > maxSize) {
        const double fit = std::min(maxSize / source.width, maxSize / source.height);
        Log::Warning("Sprite " + key + " is too large at that resolution; rasterized at the largest texture size");
        scale = fit;
    }
    const int width = std::max(1, static_cast<int>(std::lround(source.width * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(source.height * scale)));

    const std::string textureKey = key + '|' + std::to_string(width) + 'x' + std::to_string(height);
    std::shared_ptr<Texture>& texture = textures_[textureKey];
    if (!texture) texture = Rasterize(source, path, width, height);
    if (!texture) {
        textures_.erase(textureKey);
        return Fallback(key);
    }

    Sprite sprite;
    sprite.texture = texture;
    sprite.rect = {0.f, 0.f, static_cast<float>(width), static_cast<float>(height)};
    sprite.pivot = meta.pivot;
    // Keeps the authored world size exact despite rounding to whole texture pixels.
    sprite.pixelsPerUnit = static_cast<float>(width * meta.pixelsPerUnit / source.width);
    const float sx = static_cast<float>(width / source.width), sy = static_cast<float>(height / source.height);
    sprite.border = {meta.border.x * sx, meta.border.y * sy, meta.border.z * sx, meta.border.w * sy};
    sprite.path = key;
    return sprite;
}

void SpriteRasterizer::UnloadUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.use_count() == 1) it = textures_.erase(it);
        else ++it;
    }
    sources_.clear();
}

}  // namespace sk
