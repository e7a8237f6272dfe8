/*
 * Turns the controller's spline into two cached meshes, a fill and an edge strip, and draws them
 * with optional sprites. Drawing and both mesh getters go through Rebuild, which does nothing
 * while the spline's version, its open flag and the edge width are unchanged. The fill is
 * triangulated by ear clipping; the strip has two vertices per point. Mesh uvs are kept in 0..1
 * and mapped into a sprite's region only at draw time.
 */
#include "engine/render/SpriteShapeRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/SpriteShapeController.h"

namespace sk {
namespace {

// Twice the signed area of the triangle o, a, b: positive when it turns counterclockwise, 0 when
// the points lie on one line.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Holds for counterclockwise triangles only. A point on an edge counts as inside, so a vertex that
// merely touches a candidate ear blocks it.
bool Inside(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0.f && Cross(b, c, p) >= 0.f && Cross(c, a, p) >= 0.f;
}

// Ear clipping of a simple polygon, either winding; triangles index `poly`.
std::vector<std::uint32_t> Triangulate(const std::vector<Vector2>& poly) {
    std::vector<std::uint32_t> out;
    const std::size_t n = poly.size();
    if (n < 3) return out;
    float area = 0.f;
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 a = poly[i], b = poly[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    std::vector<std::uint32_t> idx(n);
    // The ear test expects counterclockwise order, so a clockwise outline is walked backwards:
    // four points give 3, 2, 1, 0. The entries still index the caller's list.
    for (std::size_t i = 0; i < n; ++i) idx[i] = static_cast<std::uint32_t>(area >= 0.f ? i : n - 1 - i);
    std::size_t guard = 0;
    // Each pass cuts off one corner or ends the loop, so n points need at most n - 3 passes.
    while (idx.size() > 3 && guard++ < n * n) {
        bool clipped = false;
        for (std::size_t i = 0; i < idx.size(); ++i) {
            const std::uint32_t ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
            const Vector2 a = poly[ia], b = poly[ib], c = poly[ic];
            if (Cross(a, b, c) <= 0.f) continue;  // a reflex or flat corner is no ear
            bool empty = true;
            for (std::uint32_t j : idx)
                if (j != ia && j != ib && j != ic && Inside(poly[j], a, b, c)) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            // The ear's tip is ib, so only that corner leaves the outline; its neighbours become
            // adjacent.
            out.insert(out.end(), {ia, ib, ic});
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon: what is left stays open
    }
    if (idx.size() == 3) out.insert(out.end(), {idx[0], idx[1], idx[2]});
    return out;
}

// The unit normal to the left of d. A segment between coinciding points gives zero instead of a
// division by zero.
Vector2 Normal(Vector2 d) {
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    return len > 1e-6f ? Vector2{-d.y / len, d.x / len} : Vector2{0.f, 0.f};
}

}  // namespace

// Rebuilds on demand, so it can be called before the first draw. The reference is to the cached
// mesh, whose contents change with a later rebuild.
const Mesh& SpriteShapeRenderer::fillMesh() {
    Rebuild();
    return fill_;
}

const Mesh& SpriteShapeRenderer::edgeMesh() {
    Rebuild();
    return edge_;
}

void SpriteShapeRenderer::Rebuild() {
    const SpriteShapeController* controller = GetComponent<SpriteShapeController>();
    if (!controller) {
        fill_.Clear();
        edge_.Clear();
        return;
    }
    const Spline& spline = controller->spline();
    // The open flag is assigned directly on the spline, so it is compared separately from the
    // version.
    if (spline.version() == builtVersion_ && edgeWidth == builtWidth_ && spline.isOpenEnded == builtOpen_) return;
    builtVersion_ = spline.version();
    builtWidth_ = edgeWidth;
    builtOpen_ = spline.isOpenEnded;
    fill_.Clear();
    edge_.Clear();
    const int n = spline.GetPointCount();
    std::vector<Vector2> pts;
    std::vector<float> heights;
    for (int i = 0; i < n; ++i) {
        const Vector3 p = spline.GetPosition(i);
        pts.push_back({p.x, p.y});
        heights.push_back(spline.GetHeight(i));
    }
    const bool closed = !spline.isOpenEnded && n >= 3;
    if (closed) {
        Rect bounds{pts[0].x, pts[0].y, 0.f, 0.f};
        float x1 = pts[0].x, y1 = pts[0].y;
        for (const Vector2& p : pts) {
            bounds.x = std::min(bounds.x, p.x), bounds.y = std::min(bounds.y, p.y);
            x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        // The lower limit keeps the uv division finite when all points lie on one horizontal or
        // vertical line.
        bounds.width = std::max(x1 - bounds.x, 1e-6f), bounds.height = std::max(y1 - bounds.y, 1e-6f);
        for (const Vector2& p : pts) {
            fill_.vertices.push_back({p.x, p.y, 0.f});
            fill_.uv.push_back({(p.x - bounds.x) / bounds.width, (p.y - bounds.y) / bounds.height});
        }
        fill_.triangles = Triangulate(pts);
    }
    // Written as a negation so that a NaN width also gives no edge; a fill built above stays.
    if (n < 2 || !(edgeWidth > 0.f)) return;
    // A mitred strip: each point is pushed out both ways along the mean of its segments' normals.
    const int segments = closed ? n : n - 1;
    for (int i = 0; i < n; ++i) {
        const bool hasPrev = closed || i > 0, hasNext = closed || i < n - 1;
        const Vector2 p = pts[static_cast<std::size_t>(i)];
        // The indices wrap around for closed loops. At the ends of an open line the wrapped
        // neighbour is computed but not used, because hasPrev and hasNext pick the one real
        // segment.
        const Vector2 prev = pts[static_cast<std::size_t>((i + n - 1) % n)], next = pts[static_cast<std::size_t>((i + 1) % n)];
        const Vector2 n0 = hasPrev ? Normal(p - prev) : Normal(next - p);
        const Vector2 n1 = hasNext ? Normal(next - p) : n0;
        Vector2 miter = n0 + n1;
        const float ml = std::sqrt(miter.x * miter.x + miter.y * miter.y);
        // When the line folds straight back its two normals cancel out, and the incoming segment's
        // normal is used.
        miter = ml > 1e-6f ? miter / ml : n0;
        const float cosHalf = miter.x * n1.x + miter.y * n1.y;
        // Dividing by the cosine of half the turn keeps the strip's width constant along the
        // segments. With width 0.2 and height 1, a right-angle corner is pushed out 0.1 / 0.707 =
        // 0.141. The 0.25 floor limits sharp spikes to four times the half width.
        const float half = edgeWidth * 0.5f * heights[static_cast<std::size_t>(i)] / std::max(cosHalf, 0.25f);
        const float u = static_cast<float>(i);
        edge_.vertices.push_back({p.x + miter.x * half, p.y + miter.y * half, 0.f});
        edge_.vertices.push_back({p.x - miter.x * half, p.y - miter.y * half, 0.f});
        edge_.uv.push_back({u, 1.f});
        edge_.uv.push_back({u, 0.f});
    }
    for (int s = 0; s < segments; ++s) {
        const std::uint32_t a = static_cast<std::uint32_t>(2 * s), b = static_cast<std::uint32_t>(2 * ((s + 1) % n));
        // Point i owns vertices 2i (left) and 2i + 1 (right). In a closed triangle the last
        // segment has a = 4 and b = 0, which joins back to the first pair.
        edge_.triangles.insert(edge_.triangles.end(), {a, a + 1, b + 1, b + 1, b, a});
    }
    // Each segment shows its sprite once: u runs 0..1 along it (the ends of a closed loop share
    // their vertices, so the loop's last segment runs from its last point back to u 0).
    const float count = static_cast<float>(segments);
    // An open line of four points has three segments, so its u values 0, 1, 2, 3 become 0, 1/3,
    // 2/3, 1.
    for (Vector2& uv : edge_.uv) uv.x = count > 0.f ? uv.x / count : 0.f;
}

void SpriteShapeRenderer::Draw(Renderer2D& renderer, const Camera&) {
    Rebuild();
    if (fill_.triangles.empty() && edge_.triangles.empty()) return;
    const Color tint = ApplyMaterial(renderer);
    const Matrix4x4 world = transform()->localToWorldMatrix();
    auto draw = [&](const Mesh& mesh, const std::shared_ptr<SpriteAsset>& art, const Color& color) {
        if (mesh.triangles.empty()) return;
        const Texture* texture = nullptr;
        Mesh mapped;
        const Mesh* shown = &mesh;
        if (art && art->sprite().valid()) {
            const Sprite& s = art->sprite();
            texture = s.texture.get();
            // Into the sprite's own region of its texture.
            const Rect uv = s.uv();
            // Works on a copy, because the cached mesh must keep its 0..1 uvs for the next draw.
            // In a region with x 0.5 and width 0.25, a u of 0.4 becomes 0.6.
            mapped = mesh;
            for (Vector2& t : mapped.uv) t = {uv.x + t.x * uv.width, uv.y + t.y * uv.height};
            shown = &mapped;
        }
        renderer.DrawMesh(*shown, texture, world,
                          {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a});
    };
    // The fill goes first so that the edge is laid over its border.
    draw(fill_, fillSprite, fillColor);
    draw(edge_, edgeSprite, edgeColor);
}

SK_REGISTER(SpriteShapeRenderer) {
    RegisterComponent<SpriteShapeRenderer, Renderer>("SpriteShapeRenderer")
        .Field("edgeSprite", &SpriteShapeRenderer::edgeSprite)
        .Field("fillSprite", &SpriteShapeRenderer::fillSprite)
        .Field("edgeColor", &SpriteShapeRenderer::edgeColor)
        .Field("fillColor", &SpriteShapeRenderer::fillColor)
        .Field("edgeWidth", &SpriteShapeRenderer::edgeWidth);
}

}  // namespace sk
