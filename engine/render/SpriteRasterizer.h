#pragma once
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

typedef struct _RsvgHandle RsvgHandle;

namespace sk {

class GraphicsDevice;

// What a sprite's sidecar file may say. The sidecar sits next to the image with ".meta.json"
// appended to the whole file name ("Door.svg" -> "Door.svg.meta.json"), so it can never be taken
// for a settings asset "Door.json" in the same folder. Every key is optional:
//   { "pixelsPerUnit": 100, "pivot": {"x": 0.5, "y": 0}, "filter": "bilinear" | "point",
//     "border": {"left": 8, "bottom": 8, "right": 8, "top": 8} }
// Pivot is 0..1 from the bottom-left corner; borders are in pixels of the image as authored.
struct SpriteMeta {
    float pixelsPerUnit = 100.f;
    Vector2 pivot{0.5f, 0.5f};
    Vector4 border;  // x left, y bottom, z right, w top
    TextureFilter filter = TextureFilter::Bilinear;
};

// Rasterizes SVG (librsvg) and PNG (Cairo) files into textures, cached by file and texture size.
// A file that cannot be loaded gives a 1x1-unit magenta stand-in (Sprite::missing) after one error.
class SpriteRasterizer {
public:
    explicit SpriteRasterizer(GraphicsDevice& device);
    ~SpriteRasterizer();
    SpriteRasterizer(const SpriteRasterizer&) = delete;
    SpriteRasterizer& operator=(const SpriteRasterizer&) = delete;

    // rasterPixelsPerUnit: texture pixels per world unit; 0 rasterizes at the file's own size
    // (one authored pixel per texture pixel). The sprite's world size never depends on it.
    Sprite Load(const std::filesystem::path& path, float rasterPixelsPerUnit = 0.f);

    // The authored pixel size of an .svg (width and height, else its viewBox) or .png file; false,
    // with the reason in `why`, when it has none. `keepSvg` receives the parsed SVG (the caller
    // releases it with g_object_unref) so that drawing it needs no second parse.
    static bool ReadAuthoredSize(const std::filesystem::path& file, double& width, double& height, std::string& why,
                                 RsvgHandle** keepSvg = nullptr);
    // The file drawn on the CPU at width x height (straight alpha, bottom row first), with no graphics
    // device: the pixels a readable sprite starts from. False, with the reason in `error`, when it cannot be.
    static bool DrawImage(const std::filesystem::path& file, int width, int height, Image& out, std::string& error);
    static std::filesystem::path MetaPathFor(const std::filesystem::path& imagePath);
    // Defaults when there is no sidecar; bad values are logged and replaced by defaults.
    static SpriteMeta ReadMeta(const std::filesystem::path& imagePath);

    // Starts drawing the file, at the size Load would make it, on a worker thread; false when its
    // texture is made or asked for already, or the file is no sprite. The texture itself is made on
    // this thread: by CompletePrepared, or by Load if it comes first (then it waits for the pixels).
    bool Prepare(const std::filesystem::path& path, float rasterPixelsPerUnit = 0.f);
    // Makes the textures of up to `maxTextures` preparations, in the order they were asked for: those
    // finished, or (`wait`) the next ones whatever it takes, so that a run makes them in the same frames
    // every time. How many it made.
    int CompletePrepared(int maxTextures, bool wait = false);
    // False while a preparation of the file is still pending.
    bool prepared(const std::filesystem::path& path) const;
    std::size_t pendingCount() const { return pending_.size(); }

    int rasterizationCount() const { return rasterizations_; }
    std::size_t cachedTextureCount() const { return textures_.size(); }
    // The pixels of the cached textures (4 bytes each).
    std::size_t cachedTextureBytes() const;
    // Forgets textures nobody else holds and every parsed file (UnloadUnusedAssets).
    void UnloadUnused();

private:
    struct Source;
    struct Job;
    struct Worker;
    const Source& FindSource(const std::string& key, const std::filesystem::path& path);
    bool SizeFor(const std::string& key, const Source& source, float rasterPixelsPerUnit, int& width,
                 int& height) const;
    static std::string TextureKey(const std::string& key, int width, int height);
    std::shared_ptr<Texture> Rasterize(const Source& source, const std::filesystem::path& path, int width,
                                       int height);
    std::shared_ptr<Texture> MakeTexture(const std::filesystem::path& path, int width, int height,
                                         TextureFilter filter, const std::vector<std::uint8_t>& pixels,
                                         const std::string& error);
    // The texture of a job; null when not `wait`ing and it is not done yet.
    std::shared_ptr<Texture> Complete(Job& job, bool wait);
    Sprite Fallback(const std::string& path) const;

    GraphicsDevice& device_;
    std::map<std::string, std::unique_ptr<Source>> sources_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    std::map<std::string, std::shared_ptr<Job>> pending_;  // by texture key
    std::deque<std::shared_ptr<Job>> order_;                // as asked
    std::unique_ptr<Worker> worker_;
    int rasterizations_ = 0;
};

}  // namespace sk
