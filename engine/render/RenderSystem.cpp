#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Screen.h"
#include "engine/render/CameraPass.h"
#include "engine/render/Renderer2D.h"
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
    device_ = GraphicsDevice::Create(options);
    if (!device_) return false;
    renderer_ = std::make_unique<Renderer2D>(*device_);
    sprites_ = std::make_unique<SpriteRasterizer>(*device_);
    text_ = std::make_unique<TextRasterizer>();
    Screen::SetSize(device_->width(), device_->height());
    CameraPass::Install();
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::AddHook(Engine::Hook::Render, [] { RenderFrame(); });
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
