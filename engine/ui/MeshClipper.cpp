/*
 * Cuts triangles to a rectangle one straight line at a time. Each triangle is transformed, turned
 * into a small polygon, trimmed by one half plane per side of the rectangle and written out as a
 * fan. The working polygon and the scratch polygon swap buffers after each cut, so the two must be
 * different vectors. Output is appended, and whatever the target mesh already holds stays.
 */
#include "engine/ui/MeshClipper.h"

#include <algorithm>

namespace sk::ui {

void MeshClipper::ClipHalfPlane(Polygon& poly, float a, float b, float c, Polygon& scratch) {
    scratch.clear();
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vertex& p = poly[i];
        const Vertex& q = poly[(i + 1) % n];
        float dp = a * p.position.x + b * p.position.y + c;
        float dq = a * q.position.x + b * q.position.y + c;
        // Points exactly on the line count as inside.
        if (dp >= 0.f) scratch.push_back(p);
        if ((dp >= 0.f) != (dq >= 0.f)) {
            // The signs differ here, so the divisor cannot be zero. With dp = 3 and dq = -1, t is
            // 0.75: the cut lies three quarters of the way from p to q.
            float t = dp / (dp - dq);
            scratch.push_back({Vector3::Lerp(p.position, q.position, t), Vector2::Lerp(p.uv, q.uv, t),
                               Color::Lerp(p.color, q.color, t)});
        }
    }
    poly.swap(scratch);
}

void MeshClipper::ClipToRect(Polygon& poly, const Rect& r, Polygon& scratch) {
    ClipHalfPlane(poly, 1.f, 0.f, -r.xMin(), scratch);
    // Once fewer than three corners remain the later cuts are skipped, and AppendFan drops the
    // remainder.
    if (poly.size() >= 3) ClipHalfPlane(poly, -1.f, 0.f, r.xMax(), scratch);
    if (poly.size() >= 3) ClipHalfPlane(poly, 0.f, 1.f, -r.yMin(), scratch);
    if (poly.size() >= 3) ClipHalfPlane(poly, 0.f, -1.f, r.yMax(), scratch);
}

void MeshClipper::AppendFan(const Polygon& poly, Mesh& out) {
    if (poly.size() < 3) return;
    // Taken before the corners are added, so the new indices point past the vertices already in
    // the mesh.
    auto base = static_cast<std::uint32_t>(out.vertices.size());
    for (const Vertex& v : poly) {
        out.vertices.push_back(v.position);
        out.uv.push_back(v.uv);
        out.colors.push_back(v.color);
    }
    // Every triangle shares corner 0: five corners give (0,1,2), (0,2,3) and (0,3,4).
    for (std::uint32_t i = 1; i + 1 < poly.size(); ++i) {
        out.triangles.push_back(base);
        out.triangles.push_back(base + i);
        out.triangles.push_back(base + i + 1);
    }
}

void MeshClipper::ClipMeshToRect(const Mesh& in, const Matrix4x4& m, const Rect& rect, Mesh& out) {
    // Kept between calls so their storage is reused; each thread has its own pair.
    static thread_local Polygon poly, scratch;
    auto vertexAt = [&](std::uint32_t i) {
        Vertex v;
        v.position = m.MultiplyPoint(in.vertices[i]);
        // Texture coordinates and colours may be missing altogether, but if present they need an
        // entry for each vertex used.
        v.uv = in.uv.empty() ? Vector2{} : in.uv[i];
        v.color = in.colors.empty() ? Color::white() : in.colors[i];
        return v;
    };
    for (std::size_t t = 0; t + 2 < in.triangles.size(); t += 3) {
        poly.clear();
        Vertex a = vertexAt(in.triangles[t]), b = vertexAt(in.triangles[t + 1]), c = vertexAt(in.triangles[t + 2]);
        float minX = std::min({a.position.x, b.position.x, c.position.x});
        float maxX = std::max({a.position.x, b.position.x, c.position.x});
        float minY = std::min({a.position.y, b.position.y, c.position.y});
        float maxY = std::max({a.position.y, b.position.y, c.position.y});
        // A triangle that merely touches an edge from outside is dropped too, as it would cover no
        // area.
        if (maxX <= rect.xMin() || minX >= rect.xMax() || maxY <= rect.yMin() || minY >= rect.yMax()) continue;
        poly.push_back(a);
        poly.push_back(b);
        poly.push_back(c);
        // Triangles wholly inside skip the four cuts.
        if (minX < rect.xMin() || maxX > rect.xMax() || minY < rect.yMin() || maxY > rect.yMax())
            ClipToRect(poly, rect, scratch);
        AppendFan(poly, out);
    }
}

}  // namespace sk::ui
