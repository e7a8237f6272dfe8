/*
 * Lends render targets from one process-wide list, matched by exact size and stencil choice, and
 * makes a new one only when no free entry fits. The list keeps its own reference to a lent
 * texture, so lending and releasing only flip a flag. Before lending, counting or ageing, the list
 * is emptied if the graphics context has changed. A handler added by the first successful check in
 * Get ages the free entries and drops the old ones.
 */
#include "engine/render/RenderTexturePool.h"

#include <algorithm>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"

namespace sk {
namespace {

struct Entry {
    std::shared_ptr<RenderTexture> texture;
    bool stencil = false;
    bool inUse = false;
    int idleFrames = 0;
};

struct Pool {
    std::vector<Entry> entries;
    std::uint64_t generation = 0;
    bool hooked = false;
};

Pool& P() {
    static Pool p;
    return p;
}

// Textures of an earlier device are dead: drop them without touching GL.
void DropStale(Pool& p) {
    if (p.generation == GraphicsDevice::contextGeneration()) return;
    p.entries.clear();
    p.generation = GraphicsDevice::contextGeneration();
}

}  // namespace

std::shared_ptr<RenderTexture> RenderTexturePool::Get(int width, int height, bool withStencil) {
    if (!GraphicsDevice::current() || width <= 0 || height <= 0) return nullptr;
    Pool& p = P();
    DropStale(p);
    // Added once and never removed; a second handler would age the entries twice as fast.
    if (!p.hooked) {
        p.hooked = true;
        RenderSystem::frameDrawn.Add([] { EndOfFrame(); });
    }
    for (Entry& e : p.entries)
        if (!e.inUse && e.stencil == withStencil && e.texture->width() == width && e.texture->height() == height) {
            e.inUse = true;
            e.idleFrames = 0;
            return e.texture;
        }
    auto texture = std::make_shared<RenderTexture>(width, height, withStencil);
    if (!texture->valid()) return nullptr;  // the texture logged why
    p.entries.push_back({texture, withStencil, true, 0});
    return texture;
}

void RenderTexturePool::Release(std::shared_ptr<RenderTexture>& texture) {
    if (!texture) return;
    // A texture lent before Clear or a device change no longer has an entry, so only the caller's
    // pointer is reset.
    for (Entry& e : P().entries)
        if (e.texture == texture) {
            e.inUse = false;
            e.idleFrames = 0;
        }
    texture.reset();
}

void RenderTexturePool::Clear() { P().entries.clear(); }

int RenderTexturePool::pooledCount() {
    DropStale(P());
    return static_cast<int>(std::count_if(P().entries.begin(), P().entries.end(), [](const Entry& e) { return !e.inUse; }));
}

int RenderTexturePool::inUseCount() {
    DropStale(P());
    return static_cast<int>(std::count_if(P().entries.begin(), P().entries.end(), [](const Entry& e) { return e.inUse; }));
}

void RenderTexturePool::EndOfFrame() {
    Pool& p = P();
    DropStale(p);
    for (Entry& e : p.entries)
        if (!e.inUse) ++e.idleFrames;
    // With kKeepFrames at 3, a texture released during frame 10 counts 1 at that frame's end and
    // goes at the end of frame 13, when it counts 4.
    p.entries.erase(std::remove_if(p.entries.begin(), p.entries.end(),
                                   [](const Entry& e) { return !e.inUse && e.idleFrames > kKeepFrames; }),
                    p.entries.end());
}

}  // namespace sk
