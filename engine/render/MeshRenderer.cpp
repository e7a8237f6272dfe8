/*
 * Draws the filter's mesh at the object's transform, with the property block's texture taking
 * precedence over the material's.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer2D.h"

namespace sk {

void MeshRenderer::Draw(Renderer2D& renderer, const Camera&) {
    // Reads sharedMesh directly: mesh() would give the object its own copy merely for being drawn.
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh || filter->sharedMesh->triangles.empty()) return;
    const Color tint = ApplyMaterial(renderer);
    std::shared_ptr<Texture> texture = blockTexture();
    if (!texture && sharedMaterial()) texture = sharedMaterial()->mainTexture();
    renderer.DrawMesh(*filter->sharedMesh, texture.get(), transform()->localToWorldMatrix(), tint);
}

SK_REGISTER(MeshRenderer) { RegisterComponent<MeshRenderer, Renderer>("MeshRenderer"); }

}  // namespace sk
