#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/mechanics/ImageEffectBase.h"

namespace sk {
class Camera;
class Material;
class Mesh;
class MeshFilter;
class RenderTexture;
class SceneObject;
class SpriteAsset;
class SpriteRenderer;
}  // namespace sk

// Outlines chosen objects on the camera's picture: an off-screen camera draws their silhouettes
// (on the layer "TransparentFX", white on black) into a temporary texture, and the target material
// widens them around the scene in `outlineColor`. The off-screen camera is a disabled camera: this
// component draws it.
class SpriteOutline : public ImageEffectBase {
public:
    sk::Handle<sk::Camera> additionalCamera;
    std::string drawOccupied;  // the silhouette shader by name
    std::shared_ptr<sk::Material> occupiedMaterial;
    sk::Color outlineColor{0.f, 1.f, 0.f, 1.f};
    int outlineWidth = 4;
    int iterations = 1;
    std::optional<std::vector<sk::Handle<sk::SceneObject>>> targets;  // unset: nothing is outlined
    std::vector<sk::Handle<sk::MeshFilter>> meshFilters;
    std::vector<sk::Handle<sk::SpriteRenderer>> spriteRenderers;
    std::shared_ptr<sk::RenderTexture> tempRT;

    void Awake() override;
    void OnPreRender() override;
    void OnRenderImage(sk::RenderTexture& source, sk::RenderTexture* destination) override;

    // The mesh of a sprite as its renderer shows it (one per sprite and flip, kept while the sprite lives).
    std::shared_ptr<sk::Mesh> SpriteMesh(sk::SpriteRenderer& renderer);

private:
    void RefreshCamera();
    struct CachedMesh {
        std::weak_ptr<sk::SpriteAsset> sprite;
        bool flipX, flipY;
        std::shared_ptr<sk::Mesh> mesh;
    };
    std::vector<CachedMesh> spriteMeshes_;
};
