/*
 * Keeps a square mask texture for a trunk's face and stamps clip shapes into it. GetRenderTexture
 * makes the mask on first request, and DrawBrushInTrunkSpace draws into that same texture but
 * never makes it, so the mask has to be requested before the first stamp. Both redirect the global
 * active target and put the previous one back.
 */
#include "game/mechanics/DestructibleTrunkFaceRenderer.h"

#include "engine/core/FieldCodec.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"

sk::RenderTexture* DestructibleTrunkFaceRenderer::GetRenderTexture() {
    if (!renderTexture && sk::GraphicsDevice::current()) {
        renderTexture = std::make_unique<sk::RenderTexture>(kMaskSize, kMaskSize, false);
        if (!renderTexture->valid()) {
            renderTexture.reset();
            return nullptr;
        }
        // A new target's contents are undefined until cleared. The caller's target is restored
        // because this getter may run in the middle of other drawing.
        sk::RenderTexture* previous = sk::Graphics::activeTarget();
        sk::Graphics::SetActiveTarget(renderTexture.get());
        sk::Graphics::ClearColor(sk::Color::white());
        sk::Graphics::SetActiveTarget(previous);
    }
    return renderTexture.get();
}

void DestructibleTrunkFaceRenderer::DrawBrushInTrunkSpace(const sk::Mesh& mesh, sk::Vector2 offset, sk::Vector2 trunkSize,
                                                          ClipType clipType) {
    // Counted before the early return, so the count also rises where there is no mask or brush to
    // draw with.
    ++stamps_;
    if (!renderTexture || !brushMaterial) return;
    sk::RenderTexture* previous = sk::Graphics::activeTarget();
    sk::Graphics::SetActiveTarget(renderTexture.get());
    brushMaterial->SetVector("_ScaleOffset", {offset.x, offset.y, trunkSize.x, trunkSize.y});
    // Sub uses passes 0 and 1 of the brush material, any other clip type passes 2 and 3.
    const int pass = clipType == ClipType::Sub ? 0 : 2;
    sk::Graphics::DrawMeshNow(mesh, sk::Matrix4x4::identity(), *brushMaterial, pass);
    sk::Graphics::DrawMeshNow(mesh, sk::Matrix4x4::identity(), *brushMaterial, pass + 1);
    sk::Graphics::SetActiveTarget(previous);
}

void DestructibleTrunkFaceRenderer::OnDestroy() {
    // The global target must not keep pointing at a texture that the next line frees.
    if (sk::Graphics::activeTarget() == renderTexture.get()) sk::Graphics::ForgetActiveTarget();
    renderTexture.reset();
}

SK_REGISTER(DestructibleTrunkFaceRenderer) {
    sk::RegisterComponent<DestructibleTrunkFaceRenderer, sk::Behaviour>("DestructibleTrunkFaceRenderer")
        .Field("brushMaterial", &DestructibleTrunkFaceRenderer::brushMaterial);
}
