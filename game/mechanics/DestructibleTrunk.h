#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/mechanics/DestructibleBlock.h"
#include "game/mechanics/IDestructible.h"

namespace sk {
class Material;
class Mesh;
class OutlineCollider2D;
class SpriteAsset;
}  // namespace sk
class DestructibleTrunkFaceRenderer;

// A slab of sand made of resolutionX x resolutionY square cells, its lower-left corner at the
// object's position. Clips change the cells they reach; the walls, their collider and the face mask
// follow. The trunk is expected to stand unrotated and at scale 1.
class DestructibleTrunk : public sk::Behaviour, public IDestructible {
public:
    std::shared_ptr<sk::Material> faceMaterial;
    std::shared_ptr<sk::Material> edgeMaterial;
    std::shared_ptr<sk::SpriteAsset> sandTexture;
    float blockSize = 1.f;
    std::int64_t blockSizeScaled = 0;
    int resolutionX = 10;
    int resolutionY = 10;
    float depth = 1.f;
    float width = 0.f;
    float height = 0.f;
    std::shared_ptr<sk::Mesh> faceMesh;
    std::shared_ptr<sk::Mesh> edgeMesh;
    // The physics shape of the walls: their edges at z = 0 as closed loops, one collider a cell (on
    // "EdgeVisual", in the order of `blocks`) so that a clip rebuilds only the cells it changed.
    std::vector<sk::Handle<sk::OutlineCollider2D>> edgeColliders;
    std::vector<DestructibleBlock> blocks;
    sk::Handle<DestructibleTrunkFaceRenderer> renderer;

    void Awake() override;
    void ExecuteClip(const IClip& clip, ClipType clipType) override;

    void Initialize();
    void UpdateEdgeMesh();
    // The cell square of (col, row) in trunk space, corners in the fixed order.
    ClipperLib::Path CellSquare(int col, int row) const;
    // Sum of the signed areas of every cell's polygons, in square world units (holes count negative).
    double SandArea() const;
};
