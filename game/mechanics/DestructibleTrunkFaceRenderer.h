#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/mechanics/ClipType.h"

namespace sk {
class Material;
class Mesh;
class RenderTexture;
}  // namespace sk

// The mask of a trunk's face: a 1024 x 1024 render texture over the whole trunk, white at first,
// into which every clip shape is stamped with two passes of the brush material.
class DestructibleTrunkFaceRenderer : public sk::Behaviour {
public:
    static constexpr int kMaskSize = 1024;

    std::shared_ptr<sk::Material> brushMaterial;

    // Made (and cleared to white) on first request; null where nothing is drawn (no graphics device).
    sk::RenderTexture* GetRenderTexture();
    void DrawBrushInTrunkSpace(const sk::Mesh& mesh, sk::Vector2 offset, sk::Vector2 trunkSize, ClipType clipType);
    // Stamps made so far (each two brush draws).
    int stampCount() const { return stamps_; }

    void OnDestroy() override;

private:
    std::unique_ptr<sk::RenderTexture> renderTexture;
    int stamps_ = 0;
};
