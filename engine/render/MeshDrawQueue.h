#pragma once
#include <memory>

#include "engine/core/Math.h"

namespace sk {

class Camera;
class Material;
class Mesh;
class Renderer2D;
class Texture;

// Meshes queued from code for one camera's next drawing, as if a renderer on `layer` drew them
// once: the camera draws those on layers of its culling mask after its renderers. Whatever no camera
// drew is dropped when the frame has been drawn.
class MeshDrawQueue {
public:
    // `texture` stands in for the material's "_MainTex" (a sprite's art); null uses the material's.
    static void Add(Camera& camera, std::shared_ptr<const Mesh> mesh, const Matrix4x4& matrix,
                    std::shared_ptr<const Material> material, int layer, std::shared_ptr<Texture> texture = nullptr);
    // Draws and removes the queued meshes of `camera` (the camera pass calls this).
    static void DrawFor(Renderer2D& renderer, const Camera& camera);
    static int queuedCount();
    static void Clear();
};

}  // namespace sk
