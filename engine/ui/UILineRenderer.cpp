/*
 * Builds the mesh of a thick line from one quad per segment and one octagon per point.
 * ContentChanged compares the fields with the copies kept at the last change, and OnPopulateMesh
 * sends the points through Place before it appends vertices and triangles. The pieces share no
 * vertices; they overlap at the points.
 */
#include "engine/ui/UILineRenderer.h"

#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/ui/RectTransform.h"

namespace sk::ui {

namespace {

// The corners go round the quad in order, and triangles 0-1-2 and 2-3-0 share a diagonal. Indices
// count from base because the mesh may already hold earlier pieces.
void AddQuadPoints(Mesh& mesh, Vector2 a, Vector2 b, Vector2 c, Vector2 d, const Color& color) {
    auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (Vector2 p : {a, b, c, d}) {
        mesh.vertices.push_back({p.x, p.y, 0.f});
        mesh.uv.push_back({0.f, 0.f});
        mesh.colors.push_back(color);
    }
    for (std::uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) mesh.triangles.push_back(base + i);
}

}  // namespace

Vector2 UILineRenderer::Place(Vector2 point) const {
    if (!RelativeSize) return point;
    RectTransform* rt = rectTransform();
    if (!rt) return point;
    const Rect r = rt->rect();
    // In a rectangle with x -50 and width 100, a point with x 0.25 lands at -25.
    return {r.x + point.x * r.width, r.y + point.y * r.height};
}

bool UILineRenderer::ContentChanged(float) {
    if (Points == lastPoints_ && LineThickness == lastThickness_ && RelativeSize == lastRelative_ &&
        LineList == lastList_)
        return false;
    lastPoints_ = Points;
    lastThickness_ = LineThickness;
    lastRelative_ = RelativeSize;
    lastList_ = LineList;
    return true;
}

void UILineRenderer::OnPopulateMesh(Mesh& mesh) {
    const float half = LineThickness / 2.f;
    // Written as a negated comparison so that NaN is refused along with zero and negative
    // thickness.
    if (!(half > 0.f) || !std::isfinite(half) || Points.empty()) return;
    auto segment = [&](Vector2 a, Vector2 b) {
        const Vector2 d = b - a;
        const float length = d.magnitude();
        // Coincident points have no direction, and dividing by a zero length would give invalid
        // corners. Their caps are still drawn.
        if (!(length > 0.f) || !std::isfinite(length)) return;
        // The normal, half a thickness long. From (0,0) to (10,0) with thickness 2 it is (0,1), so
        // the corners are (0,-1), (0,1), (10,1) and (10,-1).
        const Vector2 n{-d.y / length * half, d.x / length * half};
        AddQuadPoints(mesh, a - n, a + n, b + n, b - n, color);
    };
    // A round cap (an octagon) at every point, so that turns are filled without corners sticking out.
    auto cap = [&](Vector2 p) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        constexpr int kSides = 8;
        const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
        mesh.vertices.push_back({p.x, p.y, 0.f});
        mesh.uv.push_back({0.f, 0.f});
        mesh.colors.push_back(color);
        for (int k = 0; k < kSides; ++k) {
            const float a = 2.f * 3.14159265f * static_cast<float>(k) / kSides;
            mesh.vertices.push_back({p.x + half * std::cos(a), p.y + half * std::sin(a), 0.f});
            mesh.uv.push_back({0.f, 0.f});
            mesh.colors.push_back(color);
        }
        for (std::uint32_t k = 0; k < kSides; ++k) {
            mesh.triangles.push_back(centre);
            mesh.triangles.push_back(centre + 1 + k);
            // The remainder closes the ring: for k = 7 the triangle ends at the first rim vertex.
            mesh.triangles.push_back(centre + 1 + (k + 1) % kSides);
        }
    };
    // With five points in list mode the segments are 0-1 and 2-3, and the fifth point gets only
    // its cap.
    const std::size_t step = LineList ? 2 : 1;
    for (std::size_t i = 0; i + 1 < Points.size(); i += step) segment(Place(Points[i]), Place(Points[i + 1]));
    for (const Vector2& p : Points) cap(Place(p));
}

SK_REGISTER(UILineRenderer) {
    RegisterComponent<UILineRenderer, MaskableGraphic>("UILineRenderer")
        .Field("Points", &UILineRenderer::Points)
        .Field("LineThickness", &UILineRenderer::LineThickness)
        .Field("RelativeSize", &UILineRenderer::RelativeSize)
        .Field("LineList", &UILineRenderer::LineList);
}

}  // namespace sk::ui
