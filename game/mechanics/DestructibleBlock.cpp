/*
 * Replaces a cell's sand and rebuilds its wall arrays from nothing: each outline point gives a
 * front and a back vertex, each edge two triangles. Indices count from the block's own first
 * vertex, so whoever joins blocks must offset them. An empty list leaves an empty wall.
 */
#include "game/mechanics/DestructibleBlock.h"

#include "game/core/VectorEx.h"

void DestructibleBlock::UpdateSubEdgeMesh(ClipperLib::Paths&& inPolygons, float depth) {
    // Moved in, so a caller passing this block's own list cannot have it emptied first.
    ClipperLib::Paths adopted = std::move(inPolygons);
    polygons.clear();
    polygons = std::move(adopted);
    colliderStale = true;

    std::size_t n = 0;
    for (const auto& p : polygons) n += p.size();
    // A single square has n = 4, hence 8 vertices and 24 indices.
    subVertices.assign(2 * n, {});
    subTexCoords.assign(2 * n, {});
    subNormals.assign(2 * n, {});
    subTriangles.assign(6 * n, 0);

    std::uint32_t vb = 0;
    std::size_t tb = 0;
    for (const auto& polygon : polygons) {
        const std::uint32_t k = static_cast<std::uint32_t>(polygon.size());
        for (std::uint32_t i = 0; i < k; ++i) {
            const sk::Vector3 q = VectorEx::ToVector3f(polygon[i]);
            const std::uint32_t v = vb + 2 * i;
            subVertices[v] = q;
            subTexCoords[v] = {0.f, 0.f};
            subNormals[v] = {0.f, 1.f, 0.f};
            subVertices[v + 1] = {q.x, q.y, q.z + depth};
            subTexCoords[v + 1] = {0.f, 0.1f};
            subNormals[v + 1] = {0.f, 1.f, 0.f};
            // The last point joins back to the polygon's first. For a square with vb = 0 and i =
            // 3, v is 6 and next is 0, giving triangles 6, 0, 7 and 0, 1, 7.
            const std::uint32_t next = i == k - 1 ? vb : v + 2;
            std::uint32_t* t = &subTriangles[tb + 6 * i];
            t[0] = v;
            t[1] = next;
            t[2] = v + 1;
            t[3] = next;
            t[4] = next + 1;
            t[5] = v + 1;
        }
        vb += 2 * k;
        tb += 6 * static_cast<std::size_t>(k);
    }
}
