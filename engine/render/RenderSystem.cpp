#include "engine/render/RenderSystem.h"

#include <malloc.h>

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/CameraPass.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRasterizer.h"
#include "engine/render/TextRasterizer.h"

namespace sk {
namespace {

struct Pass {
    EventToken token;
    int order;
    std::function<void(Renderer2D&)> draw;
};

std::vector<Pass>& Passes() {
    static std::vector<Pass> passes;
    return passes;
}

EventToken g_nextPass = 1;

}  // namespace

bool RenderSystem::Start(const GraphicsDeviceOptions& options) {
    if (device_) return true;
    // Pixels on their way to textures are large, short-lived blocks: mapped on their own, they go
    // back to the system when freed instead of staying in a heap that only grows.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    device_ = GraphicsDevice::Create(options);
    if (!device_) return false;
    renderer_ = std::make_unique<Renderer2D>(*device_);
    renderer_->WarmUp();
    sprites_ = std::make_unique<SpriteRasterizer>(*device_);
    text_ = std::make_unique<TextRasterizer>();
    Screen::SetSize(device_->width(), device_->height());
    CameraPass::Install();
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::AddHook(Engine::Hook::Render, [] { RenderFrame(); });
        // The scene that was replaced and the windows closed with it are gone by the next frame.
        SceneManager::sceneLoaded.Add([](Scene*, LoadSceneMode mode) {
            if (mode == LoadSceneMode::Single) releasePending_ = true;
        });
        Engine::AddHook(Engine::Hook::Input, [] {
            if (!releasePending_) return;
            releasePending_ = false;
            ReleaseUnused();
        });
    }
    return true;
}

void RenderSystem::Stop() {
    // Everything that holds GL objects goes before the context.
    text_.reset();
    sprites_.reset();
    renderer_.reset();
    device_.reset();
}

void RenderSystem::ReleaseUnused() {
    // Atlases first: they hold sprites.
    Resources::UnloadUnused<SpriteAtlas>();
    Resources::UnloadUnused<SpriteAsset>();
    if (sprites_) sprites_->UnloadUnused();
    if (text_) text_->ReleaseUnused();
    // Texture pixels are large blocks the allocator would otherwise keep for itself.
    malloc_trim(0);
}

EventToken RenderSystem::AddPass(int order, std::function<void(Renderer2D&)> draw) {
    EventToken t = g_nextPass++;
    auto& passes = Passes();
    Pass p{t, order, std::move(draw)};
    auto at = std::upper_bound(passes.begin(), passes.end(), order, [](int o, const Pass& q) { return o < q.order; });
    passes.insert(at, std::move(p));
    return t;
}

void RenderSystem::RemovePass(EventToken token) {
    auto& passes = Passes();
    passes.erase(std::remove_if(passes.begin(), passes.end(), [token](const Pass& p) { return p.token == token; }),
                 passes.end());
}

void RenderSystem::RenderFrame() {
    if (!device_) return;
    device_->BeginFrame();
    Screen::SetSize(device_->width(), device_->height());
    auto passes = Passes();  // a pass may add or remove passes
    for (auto& p : passes) Guarded("render pass", nullptr, [&] { p.draw(*renderer_); });
    Guarded("frame drawn", nullptr, [] { frameDrawn.Raise(); });
    device_->Present();
    ++framesDrawn_;
}

}  // namespace sk
