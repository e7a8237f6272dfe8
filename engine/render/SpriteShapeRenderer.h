#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace sk {

class SpriteAsset;

// Draws the spline of the SpriteShapeController on its object: a closed spline is filled, and every
// spline gets an edge strip `edgeWidth` wide (times each point's height) along its segments, mitred
// at the corners. Sprites, when given, are stretched over the fill's bounds and along each segment.
// Authored fields: "edgeSprite", "fillSprite", "edgeColor", "fillColor", "edgeWidth" (0.2; 0: no
// edge), and a Renderer's.
class SpriteShapeRenderer : public Renderer {
public:
    std::shared_ptr<SpriteAsset> edgeSprite;
    std::shared_ptr<SpriteAsset> fillSprite;
    Color edgeColor = Color::white();
    Color fillColor = Color::white();
    float edgeWidth = 0.2f;

    // The meshes drawn, in the object's space (rebuilt when the spline or the width changed).
    const Mesh& fillMesh();
    const Mesh& edgeMesh();

protected:
    void Draw(Renderer2D& renderer, const Camera& camera) override;

private:
    void Rebuild();
    Mesh fill_, edge_;
    std::uint64_t builtVersion_ = ~std::uint64_t(0);
    float builtWidth_ = -1.f;
    bool builtOpen_ = true;
};

}  // namespace sk
