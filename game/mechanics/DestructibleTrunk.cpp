/*
 * Holds a trunk's sand as a grid of square cells of clipping polygons and keeps its walls,
 * colliders and face in step as clips arrive. Awake registers with DestructibleTerrainManager, and
 * Initialize builds full cells and the two child objects. ExecuteClip then narrows a clip to the
 * cells it may touch, runs Clipper on them and has each changed block rebuild its walls;
 * UpdateEdgeMesh joins the walls into one mesh and refreshes the changed colliders. The polygons
 * are in trunk space, as integers scaled by VectorEx::float2int64.
 */
#include "game/mechanics/DestructibleTrunk.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/OutlineCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteAsset.h"
#include "game/core/VectorEx.h"
#include "game/mechanics/DestructibleTerrainManager.h"
#include "game/mechanics/DestructibleTrunkFaceRenderer.h"
#include "game/mechanics/IClip.h"

namespace {

// Clipper refuses points beyond its range by throwing; such a clip changes nothing.
bool Execute(ClipperLib::ClipType op, const ClipperLib::Paths& subject, const ClipperLib::Path& clip,
             ClipperLib::Paths& result) {
    try {
        ClipperLib::Clipper c;
        c.AddPaths(subject, ClipperLib::ptSubject, true);
        c.AddPath(clip, ClipperLib::ptClip, true);
        // Under the non-zero rule an outline winds +1 and a hole inside it -1, so the hole sums to
        // 0 and stays empty through later clips.
        return c.Execute(op, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    } catch (const ClipperLib::clipperException& e) {
        sk::Log::Error(std::string("DestructibleTrunk: a clip was refused: ") + e.what());
        return false;
    }
}

// The child sits at the parent's origin, so meshes built in trunk space need no further offset.
sk::SceneObject* Child(sk::SceneObject* parent, const char* name) {
    sk::SceneObject* o = sk::SceneObject::Create(name, parent->scene());
    o->transform()->SetParent(parent->transform(), false);
    o->transform()->setLocalPosition({0.f, 0.f, 0.f});
    o->SetLayer(parent->layer());
    return o;
}

}  // namespace

void DestructibleTrunk::Awake() {
    DestructibleTerrainManager::Instance()->AddSubject(this, this);
    // Initialize relies on what is set before it: the face quad uses width and height, CellSquare
    // uses blockSizeScaled, and the face material takes its mask from renderer.
    width = blockSize * static_cast<float>(resolutionX);
    height = blockSize * static_cast<float>(resolutionY);
    blockSizeScaled = static_cast<std::int64_t>(blockSize * VectorEx::float2int64);
    DestructibleTrunkFaceRenderer* face = GetComponent<DestructibleTrunkFaceRenderer>();
    if (!face) face = sceneObject()->AddComponent<DestructibleTrunkFaceRenderer>();
    renderer = face;
    Initialize();
}

// Corners are multiples of one integer, so neighbours share an edge exactly: with s = 100, column
// 1 ends at 200, where column 2 begins. They run counter-clockwise with y up, which makes the area
// positive in SandArea.
ClipperLib::Path DestructibleTrunk::CellSquare(int col, int row) const {
    const ClipperLib::cInt s = blockSizeScaled;
    const ClipperLib::cInt x0 = col * s, x1 = (col + 1) * s, y0 = row * s, y1 = (row + 1) * s;
    return {{x0, y1}, {x0, y0}, {x1, y0}, {x1, y1}};
}

void DestructibleTrunk::Initialize() {
    // Clamped before the cast below, where -1 would turn into an enormous cell count.
    resolutionX = std::max(0, resolutionX);
    resolutionY = std::max(0, resolutionY);
    blocks.assign(static_cast<std::size_t>(resolutionX) * static_cast<std::size_t>(resolutionY), {});

    sk::SceneObject* faceObject = Child(sceneObject(), "FaceVisual");
    faceMesh = std::make_shared<sk::Mesh>();
    faceMesh->vertices = {{0.f, 0.f, 0.f}, {0.f, height, 0.f}, {width, height, 0.f}, {width, 0.f, 0.f}};
    // The texture coordinates span the whole trunk once, so one mask texture covers all cells.
    faceMesh->uv = {{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}};
    faceMesh->triangles = {0, 1, 3, 3, 1, 2};
    faceObject->AddComponent<sk::MeshFilter>()->sharedMesh = faceMesh;
    auto* faceRenderer = faceObject->AddComponent<sk::MeshRenderer>();
    if (faceMaterial) {
        // A copy of the material, because the mask belongs to this trunk alone and must not reach
        // others that use faceMaterial.
        auto material = std::make_shared<sk::Material>(*faceMaterial);
        material->SetTexture("_MainTex", sandTexture);
        if (renderer) {
            if (sk::RenderTexture* mask = renderer->GetRenderTexture()) material->SetTexture("_MaskTex", mask->texture());
        }
        faceRenderer->SetSharedMaterial(std::move(material));
    }

    sk::SceneObject* edgeObject = Child(sceneObject(), "EdgeVisual");
    edgeMesh = std::make_shared<sk::Mesh>();
    // The filter shares this very mesh object, so UpdateEdgeMesh has to refill it in place rather
    // than replace it.
    edgeObject->AddComponent<sk::MeshFilter>()->sharedMesh = edgeMesh;
    edgeObject->AddComponent<sk::MeshRenderer>()->SetSharedMaterial(edgeMaterial);
    edgeColliders.clear();
    // One collider per block under the same index, so a clip rebuilds only the shapes of the cells
    // it changed.
    for (std::size_t i = 0; i < blocks.size(); ++i) edgeColliders.push_back(edgeObject->AddComponent<sk::OutlineCollider2D>());

    for (int col = 0; col < resolutionX; ++col) {
        for (int row = 0; row < resolutionY; ++row) {
            ClipperLib::Paths cell{CellSquare(col, row)};
            // Cells are stored row by row: with resolutionX = 4, column 1 of row 2 is block 9.
            // Each starts as a full square.
            blocks[static_cast<std::size_t>(col + resolutionX * row)].UpdateSubEdgeMesh(std::move(cell), depth);
        }
    }
    UpdateEdgeMesh();
}

// Bounds and overlap tests stay in world space, while the clip's polygon is moved into trunk space
// by the trunk's position.
void DestructibleTrunk::ExecuteClip(const IClip& clip, ClipType clipType) {
    const sk::Vector3 position = transform()->position();
    const sk::Vector2 t{position.x, position.y};
    const ClipperLib::IntPoint ti = VectorEx::ToVector2i(t);
    const ClipBounds b = clip.GetBounds();
    // Written as a negated test so that NaN is turned away along with 0 and negatives, before
    // cellOf divides by it.
    if (!(blockSize > 0.f)) return;
    // Truncated toward zero, each tested as soon as it is known.
    auto cellOf = [this](float offset) {
        const float cells = offset / blockSize;
        // Converting an infinity or an out-of-range float to int is undefined, so such values
        // become large cell numbers that the grid limits then handle. NaN takes the negative one.
        if (!std::isfinite(cells)) return cells > 0.f ? 1 << 30 : -(1 << 30);
        return static_cast<int>(std::clamp(cells, -1e9f, 1e9f));
    };
    // With blockSize 2 and the trunk at x = 10, bounds from 13 to 17 give offsets 3 and 7, so
    // columns 1 to 3. A clip that starts left of the trunk begins at column 0.
    const int firstCol = std::max(0, cellOf(b.lowerPoint.x - t.x));
    if (firstCol > resolutionX - 1) return;
    const int firstRow = std::max(0, cellOf(b.lowerPoint.y - t.y));
    if (firstRow > resolutionY - 1) return;
    const int lastCol = std::min(resolutionX - 1, cellOf(b.upperPoint.x - t.x));
    if (lastCol < 0) return;
    const int lastRow = std::min(resolutionY - 1, cellOf(b.upperPoint.y - t.y));
    if (lastRow < 0) return;

    ClipperLib::Path p = clip.GetVertices();
    // `p` is a copy moved once here and then reused for every cell.
    for (auto& q : p) {
        q.X -= ti.X;
        q.Y -= ti.Y;
    }
    const ClipperLib::ClipType op = clipType == ClipType::Sub ? ClipperLib::ctDifference : ClipperLib::ctUnion;
    for (int col = firstCol; col <= lastCol; ++col) {
        for (int row = firstRow; row <= lastRow; ++row) {
            const sk::Vector2 centre{t.x + (static_cast<float>(col) + 0.5f) * blockSize,
                                     t.y + (static_cast<float>(row) + 0.5f) * blockSize};
            // The index range covers the clip's whole box; this drops cells the shape itself
            // misses and spares them the Clipper run.
            if (!clip.CheckBlockOverlapping(centre, blockSize)) continue;
            DestructibleBlock& block = blocks[static_cast<std::size_t>(col + resolutionX * row)];
            ClipperLib::Paths r;
            // The result goes to a separate list, so a refused clip leaves the cell's sand as it
            // was.
            if (!Execute(op, block.polygons, p, r)) continue;
            if (clipType == ClipType::Add) {
                // A union can reach past the cell, and the overhang would count again in the
                // neighbour's sand, so it is cut back to the cell's square. A difference cannot
                // grow the sand and needs no cut.
                ClipperLib::Paths limited;
                if (!Execute(ClipperLib::ctIntersection, r, CellSquare(col, row), limited)) continue;
                r = std::move(limited);
            }
            block.UpdateSubEdgeMesh(std::move(r), depth);
        }
    }
    UpdateEdgeMesh();
    // The face is drawn from a mask, not from the polygons, so the same clip has to be applied
    // there too for the picture to match the walls.
    if (renderer) renderer->DrawBrushInTrunkSpace(clip.GetMesh(), t, {width, height}, clipType);
}

// Every block's walls are copied again on each call, while outlines go only to the colliders of
// stale blocks. The sizes are summed first because the indices are written through a raw pointer
// into an array already at full length.
void DestructibleTrunk::UpdateEdgeMesh() {
    std::size_t v = 0, i = 0;
    for (const auto& block : blocks) {
        v += block.subVertices.size();
        i += block.subTriangles.size();
    }
    if (!edgeMesh) edgeMesh = std::make_shared<sk::Mesh>();
    sk::Mesh& mesh = *edgeMesh;
    mesh.Clear();
    mesh.vertices.reserve(v);
    mesh.uv.reserve(v);
    mesh.triangles.resize(i);
    std::uint32_t* out = mesh.triangles.data();
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        DestructibleBlock& block = blocks[b];
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        mesh.vertices.insert(mesh.vertices.end(), block.subVertices.begin(), block.subVertices.end());
        mesh.uv.insert(mesh.uv.end(), block.subTexCoords.begin(), block.subTexCoords.end());
        const std::uint32_t* in = block.subTriangles.data();
        // Block indices start at 0, so each is shifted by the vertices already in the mesh: after
        // a first block of 8 vertices, index 3 of the second becomes 11.
        for (std::size_t k = 0, n = block.subTriangles.size(); k < n; ++k) *out++ = in[k] + base;
        if (!block.colliderStale) continue;
        block.colliderStale = false;
        if (b >= edgeColliders.size() || !edgeColliders[b]) continue;
        // Given the cell's new outlines, the collider's physics shapes are rebuilt from the new walls.
        std::vector<sk::OutlineCollider2D::Outline> outlines;
        outlines.reserve(block.polygons.size());
        for (const auto& polygon : block.polygons) {
            sk::OutlineCollider2D::Outline outline;
            outline.reserve(polygon.size());
            for (const auto& q : polygon) {
                const sk::Vector3 f = VectorEx::ToVector3f(q);
                outline.push_back({f.x, f.y});
            }
            outlines.push_back(std::move(outline));
        }
        edgeColliders[b]->setOutlines(std::move(outlines));
    }
}

// Holes wind the other way and have negative area, so plain summing subtracts them. The scale
// applies to both axes, hence the division by its square: a full 3 by 2 grid with blockSize 2
// gives about 24.
double DestructibleTrunk::SandArea() const {
    double area = 0.0;
    for (const auto& block : blocks)
        for (const auto& polygon : block.polygons) area += ClipperLib::Area(polygon);
    const double scale = static_cast<double>(VectorEx::float2int64);
    return area / (scale * scale);
}

SK_REGISTER(DestructibleTrunk) {
    sk::RegisterComponent<DestructibleTrunk, sk::Behaviour>("DestructibleTrunk")
        .Field("faceMaterial", &DestructibleTrunk::faceMaterial)
        .Field("edgeMaterial", &DestructibleTrunk::edgeMaterial)
        .Field("sandTexture", &DestructibleTrunk::sandTexture)
        .Field("blockSize", &DestructibleTrunk::blockSize)
        .Field("resolutionX", &DestructibleTrunk::resolutionX)
        .Field("resolutionY", &DestructibleTrunk::resolutionY)
        .Field("depth", &DestructibleTrunk::depth);
}
