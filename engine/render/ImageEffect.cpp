/*
 * Runs a camera's picture through the effects on its object and supplies the full-target draw
 * those effects use. DrawThroughEffects draws the view into a pooled texture, then passes it from
 * effect to effect, with a fresh pooled texture between each two. While the chain runs, g_final
 * holds the camera's real target and viewport, and a Blit to null reads it to know where to draw.
 * Blit and CopyInto switch target and state under the renderer's queued draws, so a Flush has to
 * come before either.
 */
#include "engine/render/ImageEffect.h"

#include <GLES3/gl3.h>

#include <cmath>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderTexturePool.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/ShaderProperties.h"
#include "engine/render/Texture.h"

namespace sk {
namespace {

// Where a blit to "null" goes while a camera's effects run: that camera's final target and viewport.
struct FinalTarget {
    // Tells "the final target is the frame itself" (set, with a null target) from "no effects are
    // running" (not set).
    bool set = false;
    RenderTexture* target = nullptr;
    int viewport[4] = {0, 0, 0, 0};
};
FinalTarget g_final;

struct ViewportPx {
    int x, y, w, h;
};

// Rounds the edges, not the size, so neighbouring viewports share an edge: 0 to 100.5 and 100.5 to
// 201 become x 0, width 101 and x 101, width 100, with no gap or overlap.
ViewportPx Pixels(const Rect& r) {
    const int x0 = static_cast<int>(std::lround(r.xMin())), y0 = static_cast<int>(std::lround(r.yMin()));
    const int x1 = static_cast<int>(std::lround(r.xMax())), y1 = static_cast<int>(std::lround(r.yMax()));
    return {x0, y0, x1 - x0, y1 - y0};
}

// A camera that does not clear starts from what its target already shows there.
void CopyInto(RenderTexture& into, RenderTexture* from, const ViewportPx& v) {
    // These GL calls go round the renderer, so both bindings are put back afterwards to match what
    // it last bound.
    GLint previousRead = 0, previousDraw = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previousRead);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousDraw);
    const unsigned source = from ? from->framebuffer() : RenderSystem::device()->defaultFramebuffer();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, into.framebuffer());
    // Moves the viewport's corner to (0, 0) of the temporary texture. Colour is copied, depth and
    // stencil are not.
    glBlitFramebuffer(v.x, v.y, v.x + v.w, v.y + v.h, 0, 0, into.width(), into.height(), GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previousRead));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previousDraw));
}

}  // namespace

void ImageEffect::Blit(const RenderTexture& source, RenderTexture* destination, const Material* material, int pass) {
    Blit(*source.texture(), destination, material, pass);
}

void ImageEffect::Blit(const Texture& source, RenderTexture* destination, const Material* material, int pass) {
    Renderer2D* r = RenderSystem::renderer();
    if (!r) return;
    if (pass > 0) {
        Log::Error("ImageEffect: the shader \"" + (material ? material->shaderName() : std::string("Sprite")) +
                   "\" has one pass; pass " + std::to_string(pass) + " not drawn");
        return;
    }
    // Quads queued so far belong to the old target and state, so they go out before either
    // changes.
    r->Flush();
    const Matrix4x4 previousView = r->viewProjection();
    if (destination) {
        r->SetTarget(destination);
    } else if (g_final.set) {
        r->SetTarget(g_final.target);
        if (!g_final.target) r->SetViewport(g_final.viewport[0], g_final.viewport[1], g_final.viewport[2], g_final.viewport[3]);
    } else {
        r->SetTarget(nullptr);
    }
    ShaderProperties size;
    const float w = static_cast<float>(source.width()), h = static_cast<float>(source.height());
    // A 200 by 100 source gives (0.005, 0.01, 200, 100); an empty one gives zeros instead of
    // dividing by zero.
    size.SetVector("_MainTex_TexelSize", {w > 0 ? 1.f / w : 0.f, h > 0 ? 1.f / h : 0.f, w, h});
    const float t = static_cast<float>(Time::time());
    size.SetVector("_Time", {t / 20.f, t, t * 2.f, t * 3.f});
    // With a 0 to 1 view, the unit quad below covers the viewport exactly, whatever its size in
    // pixels.
    r->SetViewProjection(Renderer2D::Ortho(0.f, 1.f, 0.f, 1.f));
    // Blending would let the old contents show through wherever the source is translucent.
    r->SetBlend(BlendMode::Opaque);
    r->SetStencil(StencilState::Disabled());
    Color tint = Color::white();
    if (material && material->shader()) {
        r->SetShader(material->shader());
        // The renderer gets the address of the local `size`, so the draw is flushed and the
        // properties cleared before this function returns.
        r->SetProperties(&material->properties(), &size);
        tint = material->color();
    } else {
        r->SetShader(nullptr);
        r->SetProperties(nullptr);
    }
    r->DrawQuad(&source, Matrix4x4::identity(), {0.f, 0.f, 1.f, 1.f}, {0.f, 0.f, 1.f, 1.f}, tint);
    r->Flush();
    // Blend goes back to Alpha whatever it was before. The target and the disabled stencil stay as
    // set here, so later drawing has to choose its own.
    r->SetShader(nullptr);
    r->SetProperties(nullptr);
    r->SetBlend(BlendMode::Alpha);
    r->SetViewProjection(previousView);
}

bool ImageEffect::DrawThroughEffects(Renderer2D& r, Camera& camera, DrawView drawView) {
    SceneObject* object = camera.sceneObject();
    if (!object) return false;
    // Handles, because a callback may destroy an effect further down the list; it then reads as
    // null. The list is fixed here, so an effect disabled by a callback still runs this time.
    std::vector<Handle<ImageEffect>> effects;
    for (ImageEffect* e : object->GetComponents<ImageEffect>())
        if (e->isActiveAndEnabled()) effects.emplace_back(e);
    if (effects.empty()) return false;

    RenderTexture* final = camera.targetTexture.get();
    if (final && !final->valid()) return true;  // its creation was logged
    const Rect px = camera.pixelRect();
    const ViewportPx v = Pixels(px);
    // True also when nothing can be drawn: the camera has effects, so it counts as handled.
    if (v.w <= 0 || v.h <= 0) return true;

    for (auto& e : effects)
        if (e) Guarded("OnPreRender", e.get(), [&] { e->OnPreRender(); });

    std::shared_ptr<RenderTexture> source = RenderTexturePool::Get(v.w, v.h);
    if (!source) {
        // Without a temporary texture the view goes straight to the camera's target and
        // OnRenderImage is not called.
        drawView(r, camera, final, px);
        return true;
    }
    r.Flush();
    if (camera.clearFlags == Camera::ClearFlags::Depth || camera.clearFlags == Camera::ClearFlags::Nothing)
        CopyInto(*source, final, v);
    // The texture holds just the viewport: a camera at (400, 0) sized 400 by 300 draws here into
    // (0, 0, 400, 300).
    drawView(r, camera, source.get(), {0.f, 0.f, static_cast<float>(v.w), static_cast<float>(v.h)});

    // Saved so that an effect that itself draws another camera with effects gets its own final
    // target back afterwards.
    const FinalTarget saved = g_final;
    g_final.set = true;
    g_final.target = final;
    g_final.viewport[0] = v.x, g_final.viewport[1] = v.y, g_final.viewport[2] = v.w, g_final.viewport[3] = v.h;
    for (std::size_t i = 0; i < effects.size(); ++i) {
        const bool last = i + 1 == effects.size();
        // With three effects the steps are view to T1, T1 to T2, T2 to the final target. Each
        // source returns to the pool right after its step, so the loop holds at most two textures
        // and an effect must not keep its source.
        std::shared_ptr<RenderTexture> next = last ? nullptr : RenderTexturePool::Get(v.w, v.h);
        if (!last && !next) {  // no texture for the next step: the rest of the chain is skipped
            Blit(*source, final);
            break;
        }
        RenderTexture* destination = last ? final : next.get();
        ImageEffect* effect = effects[i].get();
        if (effect) Guarded("OnRenderImage", effect, [&] { effect->OnRenderImage(*source, destination); });
        else Blit(*source, destination);
        RenderTexturePool::Release(source);
        source = std::move(next);
    }
    // Still set just when the loop broke off early; after a full run the last move left it null.
    if (source) RenderTexturePool::Release(source);
    g_final = saved;
    r.SetTarget(final);
    return true;
}

SK_REGISTER(ImageEffect) { RegisterComponent<ImageEffect, Behaviour>("ImageEffect"); }

}  // namespace sk
