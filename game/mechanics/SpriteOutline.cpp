/*
 * Draws the targets as flat silhouettes with a second camera, then lets the target material
 * combine them with the scene. RefreshCamera keeps that camera matched to this one, and SpriteMesh
 * supplies sprites with geometry that can be queued like any mesh. OnRenderImage queues
 * everything, renders into a pooled texture, and passes the outline shader the area the
 * silhouettes cover. Whenever a needed piece is missing, the scene is copied through unchanged.
 */
#include "game/mechanics/SpriteOutline.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/LayerMask.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshDrawQueue.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderTexturePool.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace {
constexpr const char* kSilhouetteLayer = "TransparentFX";
}  // namespace

void SpriteOutline::Awake() { RefreshCamera(); }

void SpriteOutline::OnPreRender() { RefreshCamera(); }

void SpriteOutline::RefreshCamera() {
    sk::Camera* own = GetCamera();
    // Copying a camera onto itself is skipped too: the settings below would otherwise black out
    // the main view.
    if (!additionalCamera || !own || additionalCamera.get() == own) return;
    // The copy comes first because it would overwrite the settings that follow; only the
    // silhouette layer and a black background may differ from the main view.
    additionalCamera->CopyFrom(*own);
    additionalCamera->clearFlags = sk::Camera::ClearFlags::SolidColor;
    additionalCamera->backgroundColor = sk::Color::black();
    additionalCamera->cullingMask = sk::LayerMask::GetMask({kSilhouetteLayer});
}

std::shared_ptr<sk::Mesh> SpriteOutline::SpriteMesh(sk::SpriteRenderer& renderer) {
    if (!renderer.sprite) return nullptr;
    // Entries hold sprites weakly, so the cache keeps none alive; those whose sprite is gone are
    // dropped before the search.
    spriteMeshes_.erase(std::remove_if(spriteMeshes_.begin(), spriteMeshes_.end(),
                                       [](const CachedMesh& c) { return c.sprite.expired(); }),
                        spriteMeshes_.end());
    for (const CachedMesh& c : spriteMeshes_)
        if (c.sprite.lock() == renderer.sprite && c.flipX == renderer.flipX && c.flipY == renderer.flipY) return c.mesh;
    const sk::Sprite& s = renderer.sprite->sprite();
    if (!s.valid()) return nullptr;
    // Our sprites are rectangles of their art: vertices (x, y, 0), their uv, two triangles.
    const sk::Rect r = renderer.localRect();
    sk::Rect uv = s.uv();
    // A flip reverses the texture window, not the corners: x 0.25 with width 0.5 becomes x 0.75
    // with width -0.5, so the left edge samples the art's right side.
    if (renderer.flipX) uv.x += uv.width, uv.width = -uv.width;
    if (renderer.flipY) uv.y += uv.height, uv.height = -uv.height;
    auto mesh = std::make_shared<sk::Mesh>();
    mesh->vertices = {{r.xMin(), r.yMin(), 0.f}, {r.xMax(), r.yMin(), 0.f}, {r.xMax(), r.yMax(), 0.f}, {r.xMin(), r.yMax(), 0.f}};
    mesh->uv = {{uv.xMin(), uv.yMin()}, {uv.xMax(), uv.yMin()}, {uv.xMax(), uv.yMax()}, {uv.xMin(), uv.yMax()}};
    mesh->triangles = {0, 1, 2, 2, 3, 0};
    spriteMeshes_.push_back({renderer.sprite, renderer.flipX, renderer.flipY, mesh});
    return mesh;
}

void SpriteOutline::OnRenderImage(sk::RenderTexture& source, sk::RenderTexture* destination) {
    const std::shared_ptr<sk::Material>& material = targetMaterial();
    sk::Camera* own = GetCamera();
    if (!material || drawOccupied.empty() || !additionalCamera || !targets || !own) {
        Blit(source, destination);
        return;
    }
    RefreshCamera();
    tempRT = sk::RenderTexturePool::Get(source.width(), source.height(), false);
    if (!tempRT) {
        Blit(source, destination);
        return;
    }
    // Set after RefreshCamera, which copies the main camera's settings over this one.
    additionalCamera->targetTexture = tempRT;
    occupiedMaterial = CheckShaderAndCreateMaterial(drawOccupied, occupiedMaterial);

    meshFilters.clear();
    spriteRenderers.clear();
    // Where on the picture the silhouettes lie, so that the outline pass looks only near them.
    float x0 = 1.f, y0 = 1.f, x1 = 0.f, y1 = 0.f;
    auto cover = [&](const sk::Mesh& mesh, const sk::Matrix4x4& matrix) {
        for (const sk::Vector3& v : mesh.vertices) {
            // Measured with the main camera, in fractions of the picture, the same unit as the
            // reach added later.
            const sk::Vector3 p = own->WorldToViewportPoint(matrix.MultiplyPoint(v));
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
    };
    const unsigned mask = static_cast<unsigned>(own->cullingMask);
    const int layer = sk::LayerMask::NameToLayer(kSilhouetteLayer);
    // Tests the object's own layer against the main camera's mask, so that what this camera hides
    // gets no outline: layer 5 needs bit 5 set.
    auto shown = [mask](const sk::SceneObject* o) { return o && ((mask >> o->layer()) & 1u); };
    for (const sk::Handle<sk::SceneObject>& target : *targets) {
        if (!target) continue;
        std::vector<sk::MeshFilter*> filters = target->GetComponentsInChildren<sk::MeshFilter>();
        for (sk::MeshFilter* filter : filters) {
            if (!shown(filter->sceneObject()) || !filter->sharedMesh) continue;
            meshFilters.emplace_back(filter);
            cover(*filter->sharedMesh, filter->transform()->localToWorldMatrix());
            // Queued on the silhouette layer whatever the object's layer is, so the second camera
            // sees it and the object itself stays unchanged.
            sk::MeshDrawQueue::Add(*additionalCamera, filter->sharedMesh, filter->transform()->localToWorldMatrix(),
                                   occupiedMaterial, layer);
        }
        std::vector<sk::SpriteRenderer*> sprites = target->GetComponentsInChildren<sk::SpriteRenderer>();
        for (sk::SpriteRenderer* renderer : sprites) {
            if (!shown(renderer->sceneObject())) continue;
            std::shared_ptr<sk::Mesh> mesh = SpriteMesh(*renderer);
            // No sprite, or an invalid one, gives no mesh. Past this check renderer->sprite is
            // set, which the texture argument below relies on.
            if (!mesh) continue;
            spriteRenderers.emplace_back(renderer);
            cover(*mesh, renderer->transform()->localToWorldMatrix());
            // The art's own alpha cuts the silhouette to its shape.
            sk::MeshDrawQueue::Add(*additionalCamera, mesh, renderer->transform()->localToWorldMatrix(), occupiedMaterial,
                                   layer, renderer->sprite->sprite().texture);
        }
    }
    // Has to follow all the queueing, and the camera lets go of the texture before it returns to
    // the pool.
    additionalCamera->Render();
    additionalCamera->targetTexture = nullptr;

    material->SetTexture("_SceneTex", source.texture());
    material->SetColor(outlineColor);
    // Our shaders take whole numbers as floats.
    material->SetFloat("_Width", static_cast<float>(outlineWidth));
    material->SetFloat("_Iterations", static_cast<float>(iterations));
    // Widened by the outline's reach (the rings go out to the whole width, every iteration).
    const float reachX = static_cast<float>(std::max(outlineWidth, 0) + 2) / static_cast<float>(source.width());
    const float reachY = static_cast<float>(std::max(outlineWidth, 0) + 2) / static_cast<float>(source.height());
    material->SetVector("_OccupiedRect", {x0 - reachX, y0 - reachY, x1 + reachX, y1 + reachY});
    Blit(*tempRT, destination, material.get());
    // Clears the material's reference so that it does not hold on to the source picture after this
    // call.
    material->SetTexture("_SceneTex", std::shared_ptr<sk::Texture>());
    // Only now, as the Blit above still reads the silhouettes from it.
    sk::RenderTexturePool::Release(tempRT);
}

SK_REGISTER(SpriteOutline) {
    sk::RegisterComponent<SpriteOutline, ImageEffectBase>("SpriteOutline")
        .Field("additionalCamera", &SpriteOutline::additionalCamera)
        .Field("drawOccupied", &SpriteOutline::drawOccupied)
        .Field("outlineColor", &SpriteOutline::outlineColor)
        .Field("outlineWidth", &SpriteOutline::outlineWidth)
        .Field("iterations", &SpriteOutline::iterations)
        .Field("targets", &SpriteOutline::targets);
}
