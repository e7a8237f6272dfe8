/*
 * Keeps one program-wide list of mesh draws, each entry tagged with the camera it is meant for.
 * Add appends to the list, DrawFor takes out one camera's entries and draws them in the order they
 * were added, and the frameDrawn event empties what is left.
 */
#include "engine/render/MeshDrawQueue.h"

#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer2D.h"

namespace sk {
namespace {

// The shared pointers keep mesh, material and texture alive from Add until the draw, even if the
// caller lets go of its own.
struct Draw {
    Handle<Camera> camera;
    std::shared_ptr<const Mesh> mesh;
    Matrix4x4 matrix;
    std::shared_ptr<const Material> material;
    int layer;
    std::shared_ptr<Texture> texture;
};

struct Queue {
    std::vector<Draw> draws;
    std::vector<Draw> drawing;  // the batch being drawn: its textures live until the flush
    bool hooked = false;
};

Queue& Q() {
    static Queue q;
    return q;
}

}  // namespace

void MeshDrawQueue::Add(Camera& camera, std::shared_ptr<const Mesh> mesh, const Matrix4x4& matrix,
                        std::shared_ptr<const Material> material, int layer, std::shared_ptr<Texture> texture) {
    if (!mesh || mesh->triangles.empty()) return;
    Queue& q = Q();
    // The first mesh queued hooks the end-of-frame clearing; the flag is never reset, so the
    // handler is added just once.
    if (!q.hooked) {
        q.hooked = true;
        RenderSystem::frameDrawn.Add([] { Clear(); });
    }
    q.draws.push_back({Handle<Camera>(&camera), std::move(mesh), matrix, std::move(material), layer, std::move(texture)});
}

void MeshDrawQueue::DrawFor(Renderer2D& r, const Camera& camera) {
    Queue& q = Q();
    if (q.draws.empty()) return;
    q.drawing.clear();
    std::vector<Draw> rest;
    // Both halves keep their order. The entries leave the list before drawing starts, so an Add
    // made meanwhile cannot disturb the loop below.
    for (Draw& d : q.draws) (d.camera.get() == &camera ? q.drawing : rest).push_back(std::move(d));
    q.draws = std::move(rest);
    const unsigned mask = static_cast<unsigned>(camera.cullingMask);
    for (const Draw& d : q.drawing) {
        // The range is checked first because shifting a 32-bit value by a negative amount or by 32
        // and more is undefined. Layer 3 passes when the mask has bit 8 set. A culled entry is
        // dropped, not kept for later.
        if (d.layer < 0 || d.layer > 31 || !((mask >> d.layer) & 1u)) continue;
        Color tint = Color::white();
        const Texture* texture = d.texture.get();
        if (d.material) {
            r.SetShader(d.material->shader());
            r.SetProperties(&d.material->properties());
            tint = d.material->color();
            if (!texture) texture = d.material->mainTexture().get();
        } else {
            r.SetShader(nullptr);
            r.SetProperties(nullptr);
        }
        r.DrawMesh(*d.mesh, texture, d.matrix, tint);
    }
    r.Flush();
    // The renderer was given a pointer to a material's properties, so it is reset before clear()
    // can free that material.
    r.SetShader(nullptr);
    r.SetProperties(nullptr);
    q.drawing.clear();
}

int MeshDrawQueue::queuedCount() { return static_cast<int>(Q().draws.size()); }

void MeshDrawQueue::Clear() { Q().draws.clear(); }

}  // namespace sk
