#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace sk {

class Camera;
class Material;
class Renderer2D;

// How a sprite renderer reacts to the sprite masks that cover it.
enum class SpriteMaskInteraction { None = 0, VisibleInsideMask = 1, VisibleOutsideMask = 2 };

// Base of everything a camera draws. Cameras draw the renderers on layers in their culling mask,
// back to front: by sorting layer, then order in layer, then distance from the camera (farther
// first). Authored fields: "material", "sortingLayerName", "sortingOrder".
class Renderer : public Behaviour {
public:
    ~Renderer() override;

    int sortingOrder = 0;  // order in layer

    int sortingLayerID() const { return sortingLayerId_; }
    void SetSortingLayerID(int id);
    std::string sortingLayerName() const;
    // An unknown name is logged and leaves the renderer on "Default".
    void SetSortingLayerName(const std::string& name);

    // The material shared with other renderers (null: the default for the renderer's kind).
    const std::shared_ptr<Material>& sharedMaterial() const { return sharedMaterial_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy of its material, made on first use; changing it changes only this
    // renderer.
    const std::shared_ptr<Material>& material();
    void SetMaterial(std::shared_ptr<Material> material);

    // Copies the block in; an empty block clears it.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    bool HasPropertyBlock() const { return !block_.empty(); }

    // Every renderer that is active and enabled, in the order they became so.
    static const std::vector<Renderer*>& enabledRenderers();

    void OnEnable() override;
    void OnDisable() override;

protected:
    friend class CameraPass;
    // Draws into the camera's view; the camera pass has set the target, view and stencil.
    virtual void Draw(Renderer2D& renderer, const Camera& camera) = 0;
    virtual SpriteMaskInteraction maskInteractionForDraw() const { return SpriteMaskInteraction::None; }
    // Sprite masks draw into the stencil, not with the others.
    virtual bool isMask() const { return false; }
    // False for renderers drawn by a pass of their own instead of by the cameras.
    virtual bool drawnByCameras() const { return true; }

    // The material's shader and values, and this renderer's block, for the draws that follow.
    // Returns the tint the material adds ("_Color").
    Color ApplyMaterial(Renderer2D& renderer) const;
    // The property block's "_MainTex", or null.
    std::shared_ptr<Texture> blockTexture() const { return block_.GetTexture(ShaderProperties::kMainTex); }
    const MaterialPropertyBlock& block() const { return block_; }

private:
    void Unregister();

    int sortingLayerId_ = 0;
    std::shared_ptr<Material> sharedMaterial_;
    bool ownsMaterial_ = false;
    MaterialPropertyBlock block_;
    bool registered_ = false;
};

}  // namespace sk
