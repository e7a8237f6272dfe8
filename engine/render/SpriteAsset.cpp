#include "engine/render/SpriteAsset.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"

namespace sk {

bool SpriteAsset::ReadAuthoredSize(const std::filesystem::path& file, double& width, double& height, std::string& why) {
    width = height = 0;
    std::string ext = file.extension().string();
    for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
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
        g_object_unref(handle);
    } else if (ext == ".png") {
        cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
        if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
            width = cairo_image_surface_get_width(s);
            height = cairo_image_surface_get_height(s);
        }
        cairo_surface_destroy(s);
        if (!(width > 0)) {
            why = "not a readable PNG";
            return false;
        }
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

std::shared_ptr<Resource> SpriteAsset::LoadResource(const std::string& path, const std::type_info&) {
    auto file = Resources::Locate(path, {".svg", ".png"});
    if (file.empty()) return nullptr;
    double w = 0, h = 0;
    std::string why;
    if (!ReadAuthoredSize(file, w, h, why)) {
        Log::Error("Sprite Resources/" + path + ": " + why);
        return nullptr;
    }
    auto asset = std::make_shared<SpriteAsset>();
    asset->file_ = file;
    asset->meta_ = SpriteRasterizer::ReadMeta(file);
    asset->width_ = static_cast<float>(w);
    asset->height_ = static_cast<float>(h);
    asset->sprite_.rect = asset->rect();
    asset->sprite_.pivot = asset->meta_.pivot;
    asset->sprite_.pixelsPerUnit = asset->meta_.pixelsPerUnit;
    asset->sprite_.border = asset->meta_.border;
    asset->sprite_.path = path;
    return asset;
}

const Sprite& SpriteAsset::sprite() {
    // A new context (or the first draw) needs the texture made again.
    std::uint64_t generation = GraphicsDevice::contextGeneration();
    if (RenderSystem::sprites() && (!sprite_.texture || spriteGeneration_ != generation)) {
        sprite_ = RenderSystem::sprites()->Load(file_);
        sprite_.path = path();
        spriteGeneration_ = generation;
    }
    return sprite_;
}

}  // namespace sk
