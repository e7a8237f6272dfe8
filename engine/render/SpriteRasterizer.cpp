/*
 * Turns SVG and PNG files into textures at a chosen resolution and caches them by file and pixel
 * size. FindSource reads a file and its sidecar once, SizeFor picks whole pixel dimensions, and
 * Load returns a finished sprite or the fallback. Prepare goes as far as the size, then hands the
 * drawing to one worker thread; CompletePrepared, or a Load that needs the image sooner, makes the
 * texture from those pixels on the GL thread. The caches, pending_ and order_ are used without a
 * lock, so they stay on that thread; the queue and job results are shared under the worker's
 * mutex.
 */
#include "engine/render/SpriteRasterizer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <mutex>
#include <thread>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/ContentChecker.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneIO.h"
#include "engine/render/CairoImage.h"
#include "engine/render/GraphicsDevice.h"

namespace sk {

// What is remembered about one file, whatever sizes it is drawn at. It owns one reference to the
// SVG handle. A file that failed stays here as Missing, so its error is logged once and not on
// each Load.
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
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char can hold for non-ASCII bytes.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The sidecar as written: read through the field codec, so a misspelt key or a value of the wrong
// kind is named with its path like any other content.
struct MetaPivot {
    float x = 0.5f, y = 0.5f;
};
struct MetaBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    // Visits all four sides, so one read reports each negative border under its own key instead of
    // stopping at the first.
    void Validate(ReadContext& ctx) {
        for (auto [name, value] : {std::pair{"left", left}, {"bottom", bottom}, {"right", right}, {"top", top}})
            if (value < 0.f) {
                ReadContext::PathScope scope(ctx, name);
                ctx.Error("a border is 0 or more pixels");
            }
    }
};
struct MetaFile {
    float pixelsPerUnit = 100.f;
    MetaPivot pivot;
    MetaBorder border;
    std::string filter = "bilinear";
    void Validate(ReadContext& ctx) {
        // The negated test also rejects NaN. SizeFor divides by this value, so zero must not get
        // through.
        if (!(pixelsPerUnit > 0.f)) {
            ReadContext::PathScope scope(ctx, "pixelsPerUnit");
            ctx.Error("pixels per unit must be more than 0");
        }
        const std::string f = Lower(filter);
        if (f != "point" && f != "bilinear") {
            ReadContext::PathScope scope(ctx, "filter");
            ctx.Error("expected \"point\" or \"bilinear\", found \"" + filter + "\"");
        }
    }
};

// False, with every problem in `errors` (each starting with `name`), when the sidecar is not a valid one.
bool ReadMetaFile(const std::filesystem::path& metaPath, const std::string& name, SpriteMeta& out,
                  std::vector<std::string>& errors) {
    // Writes to `out` only once the whole sidecar has passed, so a caller never sees a mixture of
    // read values and defaults. ReadMeta takes the first message after a false return, so a new
    // failing path here must add one too.
    std::string error;
    const Json j = SceneIO::ReadJsonFile(metaPath.string(), error);
    if (!error.empty()) {
        // The reader names the path it opened; the caller's name is the one a maintainer knows.
        const std::string opened = metaPath.string();
        if (error.compare(0, opened.size(), opened) == 0) error = name + error.substr(opened.size());
        errors.push_back(error);
        return false;
    }
    ReadContext ctx(name);
    MetaFile file;
    FieldCodec<MetaFile>::Read(file, j, ctx);
    if (!ctx.ok()) {
        errors.insert(errors.end(), ctx.errors().begin(), ctx.errors().end());
        return false;
    }
    out.pixelsPerUnit = file.pixelsPerUnit;
    out.pivot = {file.pivot.x, file.pivot.y};
    // Vector4 carries the sides as x left, y bottom, z right, w top.
    out.border = {file.border.left, file.border.bottom, file.border.right, file.border.top};
    out.filter = Lower(file.filter) == "point" ? TextureFilter::Point : TextureFilter::Bilinear;
    return true;
}

}  // namespace

SpriteRasterizer::SpriteRasterizer(GraphicsDevice& device) : device_(device) {}
SpriteRasterizer::~SpriteRasterizer() {
    worker_.reset();  // joins before the jobs and textures go
}

std::filesystem::path SpriteRasterizer::MetaPathFor(const std::filesystem::path& imagePath) {
    std::filesystem::path meta = imagePath;
    // Appends to the full file name instead of replacing the extension: "a.svg" has
    // "a.svg.meta.json", and an "a.png" beside it has a sidecar of its own.
    meta += ".meta.json";
    return meta;
}

SpriteMeta SpriteRasterizer::ReadMeta(const std::filesystem::path& imagePath) {
    const std::filesystem::path metaPath = MetaPathFor(imagePath);
    std::error_code ec;
    // A sidecar is optional, so its absence gives the defaults without a log line. The error_code
    // overload keeps a file system failure from throwing.
    if (!std::filesystem::is_regular_file(metaPath, ec)) return {};
    SpriteMeta meta;
    std::vector<std::string> errors;
    if (ReadMetaFile(metaPath, metaPath.string(), meta, errors)) return meta;
    // Half a sidecar is worse than none: a sprite drawn with some of its values looks almost right.
    std::string message = "Sprite metadata " + errors.front();
    if (errors.size() > 1) message += " (and " + std::to_string(errors.size() - 1) + " more)";
    Log::Error(message + "; using the defaults");
    return {};
}

// Finds the size a file was authored at, in pixels. When `keepSvg` is given and the call succeeds
// on an SVG, the caller receives the parsed handle and must unref it; in every other case the
// handle is released here and *keepSvg stays null.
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
        // Set before the size is asked for, since it decides how physical units convert: a width
        // of 1in becomes 96 pixels. The worker sets the same value on its own handle so both draw
        // alike.
        rsvg_handle_set_dpi(handle, 96.0);
        // This fails when the width or height cannot be turned into pixels alone, as with
        // percentages. The viewBox then gives the size, so viewBox="0 0 64 32" counts as 64 by 32.
        if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height)) {
            gboolean hasW, hasH, hasViewBox;
            RsvgLength lw, lh;
            RsvgRectangle viewBox;
            rsvg_handle_get_intrinsic_dimensions(handle, &hasW, &lw, &hasH, &lh, &hasViewBox, &viewBox);
            if (hasViewBox) width = viewBox.width, height = viewBox.height;
        }
        // The same conditions as the final size check, so a handle is handed over only when the
        // function is going to return true.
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

// The returned reference points into a heap object owned by the map, so adding further sources
// does not move it. UnloadUnused destroys it, so it must not be kept past the current call.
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
        // Only an SVG leaves a handle behind, so a null handle after a successful read means a
        // PNG.
        source->kind = source->svg ? Source::Kind::Svg : Source::Kind::Png;
        source->meta = ReadMeta(path);
    }
    return *sources_.emplace(key, std::move(source)).first->second;
}

namespace {

// The image at width x height as premultiplied RGBA rows, bottom row first; empty, with the reason
// in `error`, when it cannot be drawn. Touches nothing but its arguments, so it runs on any thread.
std::vector<std::uint8_t> DrawPixels(RsvgHandle* svg, const std::filesystem::path& png, double sourceWidth,
                                     double sourceHeight, int width, int height, std::string& error) {
    CairoImage canvas(width, height);
    cairo_t* cr = canvas.context();
    if (svg) {
        // The document is fitted into this viewport, so an SVG is rendered afresh from its shapes
        // at the target size and not scaled up from an image.
        RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
        GError* failure = nullptr;
        if (!rsvg_handle_render_document(svg, cr, &viewport, &failure)) {
            error = std::string("could not be drawn: ") + (failure ? failure->message : "unknown error");
            if (failure) g_error_free(failure);
            return {};
        }
    } else {
        CairoImage image(cairo_image_surface_create_from_png(png.c_str()));
        if (!image.ok()) {
            error = "is no longer a readable PNG";
            return {};
        }
        // The scale must be set before the source, because cairo fixes a pattern's placement with
        // the matrix in force at that moment. A 64 pixel wide PNG drawn at 128 gets a factor of 2.
        cairo_scale(cr, width / sourceWidth, height / sourceHeight);
        cairo_set_source_surface(cr, image.surface(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        // Without padding, filtering at the border would blend the outermost pixels with
        // transparency and leave a faint edge.
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_paint(cr);
    }
    return canvas.ToPremultipliedRgba();
}

}  // namespace

// Draws straight from the file into a CPU image, using neither the caches nor a GL device. `out`
// is assigned only on success, and on failure `error` holds the reason.
bool SpriteRasterizer::DrawImage(const std::filesystem::path& file, int width, int height, Image& out,
                                 std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "has no size";
        return false;
    }
    double sourceWidth = 0, sourceHeight = 0;
    RsvgHandle* svg = nullptr;
    if (!ReadAuthoredSize(file, sourceWidth, sourceHeight, error, &svg)) return false;
    std::vector<std::uint8_t> pixels = DrawPixels(svg, file, sourceWidth, sourceHeight, width, height, error);
    if (svg) g_object_unref(svg);
    if (pixels.empty()) return false;
    Image image(width, height);
    std::copy(pixels.begin(), pixels.end(), image.data());
    // The drawing comes back premultiplied, while Image holds straight alpha. The count is in
    // pixels, at four bytes each.
    Image::Unpremultiply(image.data(), image.byteSize() / 4);
    out = std::move(image);
    return true;
}

// One prepared drawing, shared by the queue, pending_ and order_. Its inputs are copied from the
// source, so the worker never touches sources_ and unloading those does not disturb it. They are
// fixed before queuing; the worker later writes only the pixels, the error and the done flag.
struct SpriteRasterizer::Job {
    std::string key;  // the texture's
    std::filesystem::path path;
    bool svg = false;
    double sourceWidth = 0, sourceHeight = 0;
    int width = 0, height = 0;
    TextureFilter filter = TextureFilter::Bilinear;
    bool done = false;  // under the worker's lock
    std::vector<std::uint8_t> pixels;
    std::string error;
};

// One thread draws the prepared images in the order asked; the textures are made on the GL thread.
struct SpriteRasterizer::Worker {
    std::mutex mutex;
    std::condition_variable wake, finished;
    std::deque<std::shared_ptr<Job>> queue;
    bool stopping = false;
    // Declared last because members are built in order: the thread starts running at once and
    // needs the mutex, the conditions and the queue to exist already.
    std::thread thread;

    Worker() : thread([this] { Run(); }) {}
    ~Worker() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Set under the lock so the worker cannot test it, miss the change and then sleep
            // through the notification, which would leave the join waiting forever.
            stopping = true;
        }
        wake.notify_all();
        thread.join();
    }
    void Run() {
        for (;;) {
            std::shared_ptr<Job> job;
            {
                std::unique_lock<std::mutex> lock(mutex);
                wake.wait(lock, [&] { return stopping || !queue.empty(); });
                // Stopping is tested before the queue, so shutdown waits for at most the drawing
                // in progress and drops the jobs behind it.
                if (stopping) return;
                job = queue.front();
                queue.pop_front();
            }
            // Drawing happens with the lock released and into locals, so Prepare can queue more
            // work meanwhile and no other thread sees half-filled pixels.
            std::string error;
            std::vector<std::uint8_t> pixels;
            if (job->svg) {
                // A handle of its own: the cached ones belong to the GL thread.
                GError* failure = nullptr;
                RsvgHandle* handle = rsvg_handle_new_from_file(job->path.c_str(), &failure);
                if (handle) {
                    rsvg_handle_set_dpi(handle, 96.0);
                    pixels = DrawPixels(handle, {}, job->sourceWidth, job->sourceHeight, job->width, job->height, error);
                    g_object_unref(handle);
                } else {
                    error = std::string("is no longer a readable SVG: ") + (failure ? failure->message : "unknown error");
                }
                if (failure) g_error_free(failure);
            } else {
                pixels = DrawPixels(nullptr, job->path, job->sourceWidth, job->sourceHeight, job->width, job->height, error);
            }
            {
                std::lock_guard<std::mutex> lock(mutex);
                job->pixels = std::move(pixels);
                job->error = std::move(error);
                // Setting the flag under the same lock as the results publishes them: whoever sees
                // done as true under the mutex may read the pixels afterwards without it.
                job->done = true;
            }
            finished.notify_all();
        }
    }
};

// The immediate route, used when nothing was prepared: draws on the calling thread and makes the
// texture right away.
std::shared_ptr<Texture> SpriteRasterizer::Rasterize(const Source& source, const std::filesystem::path& path,
                                                     int width, int height) {
    std::string error;
    std::vector<std::uint8_t> pixels =
        DrawPixels(source.kind == Source::Kind::Svg ? source.svg : nullptr, path, source.width, source.height, width,
                   height, error);
    return MakeTexture(path, width, height, source.meta.filter, pixels, error);
}

std::shared_ptr<Texture> SpriteRasterizer::MakeTexture(const std::filesystem::path& path, int width, int height,
                                                       TextureFilter filter, const std::vector<std::uint8_t>& pixels,
                                                       const std::string& error) {
    // Empty pixels are how DrawPixels and the worker signal failure, and `error` then says why.
    // Failures do not add to the rasterization count.
    if (pixels.empty()) {
        Log::Error("Sprite " + path.string() + " " + error);
        return nullptr;
    }
    // The one by one size is only a start; the upload passes the real dimensions along with the
    // pixels.
    auto texture = std::make_shared<Texture>(1, 1, filter);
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

// Gives the pixel size to draw at, the same for Load and Prepare, so both arrive at the same
// texture key. A resolution that is zero, negative or not finite means the authored one.
bool SpriteRasterizer::SizeFor(const std::string& key, const Source& source, float rasterPixelsPerUnit, int& width,
                               int& height) const {
    if (source.kind == Source::Kind::Missing) return false;
    const SpriteMeta& meta = source.meta;
    if (!(rasterPixelsPerUnit > 0.f) || !std::isfinite(rasterPixelsPerUnit)) rasterPixelsPerUnit = meta.pixelsPerUnit;
    double scale = rasterPixelsPerUnit / meta.pixelsPerUnit;
    const double maxSize = device_.maxTextureSize();
    if (source.width * scale > maxSize || source.height * scale > maxSize) {
        // One factor for both axes keeps the proportions. With a limit of 4096, a 2000 by 1000
        // source at scale 4 would be 8000 wide; fit is min(2.048, 4.096), giving 4096 by 2048.
        const double fit = std::min(maxSize / source.width, maxSize / source.height);
        Log::Warning("Sprite " + key + " is too large at that resolution; rasterized at the largest texture size");
        scale = fit;
    }
    width = std::max(1, static_cast<int>(std::lround(source.width * scale)));
    height = std::max(1, static_cast<int>(std::lround(source.height * scale)));
    return true;
}

std::string SpriteRasterizer::TextureKey(const std::string& key, int width, int height) {
    // "a.svg" at 128 by 64 becomes "a.svg|128x64". The bar after the path is what prepared()
    // searches by.
    return key + '|' + std::to_string(width) + 'x' + std::to_string(height);
}

Sprite SpriteRasterizer::Load(const std::filesystem::path& path, float rasterPixelsPerUnit) {
    const std::string key = path.lexically_normal().string();
    const Source& source = FindSource(key, path);
    int width = 0, height = 0;
    if (!SizeFor(key, source, rasterPixelsPerUnit, width, height)) return Fallback(key);
    const SpriteMeta& meta = source.meta;

    const std::string textureKey = TextureKey(key, width, height);
    // Creates an empty entry if there was none and keeps a reference to fill in. On failure the
    // entry is erased below, since Prepare takes the mere presence of a key as a texture already
    // made.
    std::shared_ptr<Texture>& texture = textures_[textureKey];
    if (!texture) {
        // Asked for ahead: its pixels are (or soon will be) ready; drawing them twice would be waste.
        if (auto it = pending_.find(textureKey); it != pending_.end()) {
            std::shared_ptr<Job> job = it->second;
            pending_.erase(it);
            // Blocks until the worker has drawn this image. The job's place in order_ is left
            // behind for CompletePrepared to discard.
            texture = Complete(*job, true);
        } else {
            texture = Rasterize(source, path, width, height);
        }
    }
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
    // Borders are authored in source pixels but used in texture pixels. In the same example a left
    // border of 10 becomes about 15.15.
    const float sx = static_cast<float>(width / source.width), sy = static_cast<float>(height / source.height);
    sprite.border = {meta.border.x * sx, meta.border.y * sy, meta.border.z * sx, meta.border.w * sy};
    sprite.path = key;
    return sprite;
}

// True only when a new job was queued. A file that cannot be read, or a size already made or
// pending, gives false. Reading the source still happens here, on the calling thread; only the
// drawing is deferred.
bool SpriteRasterizer::Prepare(const std::filesystem::path& path, float rasterPixelsPerUnit) {
    const std::string key = path.lexically_normal().string();
    const Source& source = FindSource(key, path);
    int width = 0, height = 0;
    if (!SizeFor(key, source, rasterPixelsPerUnit, width, height)) return false;
    const std::string textureKey = TextureKey(key, width, height);
    if (textures_.count(textureKey) || pending_.count(textureKey)) return false;
    auto job = std::make_shared<Job>();
    job->key = textureKey;
    job->path = path;
    job->svg = source.kind == Source::Kind::Svg;
    job->sourceWidth = source.width;
    job->sourceHeight = source.height;
    job->width = width;
    job->height = height;
    job->filter = source.meta.filter;
    // The thread starts with the first prepared image, so a program that never prepares has none.
    // Complete relies on it existing, which holds because jobs are created nowhere else.
    if (!worker_) worker_ = std::make_unique<Worker>();
    // Filed twice on purpose: pending_ finds a job by its texture key for Load, and order_
    // remembers the sequence of requests for CompletePrepared.
    pending_.emplace(textureKey, job);
    order_.push_back(job);
    {
        std::lock_guard<std::mutex> lock(worker_->mutex);
        worker_->queue.push_back(job);
    }
    worker_->wake.notify_one();
    return true;
}

// Makes the texture of one job, blocking for the worker if `wait` is set. Null means either a
// failed drawing or, without `wait`, one that is not finished.
std::shared_ptr<Texture> SpriteRasterizer::Complete(Job& job, bool wait) {
    {
        std::unique_lock<std::mutex> lock(worker_->mutex);
        if (!job.done && !wait) return nullptr;
        worker_->finished.wait(lock, [&] { return job.done; });
    }
    auto texture = MakeTexture(job.path, job.width, job.height, job.filter, job.pixels, job.error);
    std::vector<std::uint8_t>().swap(job.pixels);  // GL holds them now
    return texture;
}

// Turns up to `maxTextures` prepared images into textures, so a caller can spread uploads over
// several frames. Jobs Load already took cost nothing: with A, B and C asked for, A taken and a
// limit of 1, it discards A, finishes B, returns 1 and leaves C. A failed drawing counts towards
// the limit as well.
int SpriteRasterizer::CompletePrepared(int maxTextures, bool wait) {
    int made = 0;
    // In the order asked, as the worker draws them.
    while (made < maxTextures && !order_.empty()) {
        std::shared_ptr<Job> job = order_.front();
        auto it = pending_.find(job->key);
        // Comparing the job as well as the key matters when a texture was taken, unloaded and
        // prepared again: the old entry in order_ must not claim the new job.
        if (it == pending_.end() || it->second != job) {  // Load took it already
            order_.pop_front();
            continue;
        }
        if (!wait) {
            std::lock_guard<std::mutex> lock(worker_->mutex);
            // The worker draws in the same order, so if this one is unfinished the later ones are
            // too and there is no point in looking further.
            if (!job->done) break;
        }
        order_.pop_front();
        pending_.erase(it);
        // After a failure nothing is cached, so a later Load tries the file again itself.
        if (auto texture = Complete(*job, true)) textures_[job->key] = std::move(texture);
        ++made;
    }
    return made;
}

// True when no size of this file is still pending, which includes a file never asked for. Keys are
// sorted, so the first one not below "a.svg|" either starts with it or shows that none does; the
// bar keeps "a.svg2" from matching.
bool SpriteRasterizer::prepared(const std::filesystem::path& path) const {
    const std::string key = path.lexically_normal().string() + '|';
    auto it = pending_.lower_bound(key);
    return it == pending_.end() || it->first.compare(0, key.size(), key) != 0;
}

std::size_t SpriteRasterizer::cachedTextureBytes() const {
    std::size_t bytes = 0;
    // Four bytes per texel, so a 256 by 128 texture counts as 131072. Pixels waiting in prepared
    // jobs are not included.
    for (const auto& [key, texture] : textures_)
        if (texture) bytes += static_cast<std::size_t>(texture->width()) * static_cast<std::size_t>(texture->height()) * 4;
    return bytes;
}

void SpriteRasterizer::UnloadUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of one means the cache holds the last reference; a texture some sprite still
        // uses stays cached and shared.
        if (it->second.use_count() == 1) it = textures_.erase(it);
        else ++it;
    }
    // Frees the parsed SVGs and forgets failed files too, so the next request reads the file and
    // its sidecar anew. Pending jobs carry their own copies and are unaffected.
    sources_.clear();
}

SK_REGISTER(SpriteMetaFile) {
    RegisterRecord<MetaPivot>("SpriteMetaPivot").Field("x", &MetaPivot::x).Field("y", &MetaPivot::y);
    RegisterRecord<MetaBorder>("SpriteMetaBorder")
        .Field("left", &MetaBorder::left)
        .Field("bottom", &MetaBorder::bottom)
        .Field("right", &MetaBorder::right)
        .Field("top", &MetaBorder::top)
        .AfterRead(&MetaBorder::Validate);
    RegisterRecord<MetaFile>("SpriteMetaFile")
        .Field("pixelsPerUnit", &MetaFile::pixelsPerUnit)
        .Field("pivot", &MetaFile::pivot)
        .Field("border", &MetaFile::border)
        .Field("filter", &MetaFile::filter)
        .AfterRead(&MetaFile::Validate);
    // Every sidecar under Resources, whether or not a scene uses its sprite yet.
    ContentChecker::AddContentRule([](std::vector<std::string>& errors) {
        // The listed paths come without the suffix, so it is added back for both the file and the
        // name shown. The values read are discarded; only the errors matter here.
        for (const std::string& path : Resources::List({".meta.json"})) {
            SpriteMeta meta;
            ReadMetaFile(Application::resourcesPath() / (path + ".meta.json"), "Resources/" + path + ".meta.json", meta,
                         errors);
        }
    });
}

}  // namespace sk
