/*
 * Builds a flat triangle band from a list of points, from scratch at each draw or bake, so setters
 * and public fields need no "changed" mark. Build drops unusable points, measures each point's
 * fraction of the length, then walks the points emitting left and right vertex pairs that are
 * stitched into a strip. Joints add extra pairs when rounded, and caps are separate fans laid
 * against the ends. Draw and BakeMesh share the one mesh, so a baked reference shows the new
 * contents after the next build.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer2D.h"

namespace sk {
namespace {
// A sharp corner's mitre would reach far past the line: limit it to this many half-widths.
constexpr float kMitreLimit = 4.f;

// Counter-clockwise for a positive angle in radians: (1, 0) by a quarter turn gives (0, 1).
Vector2 Rotate(Vector2 v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
// Positive when b points to the left of a: (1, 0) and (0, 1) give 1. For unit vectors it is the
// sine of the turn.
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Appends to the three vertex arrays together, so they keep equal lengths and one index serves
// them all.
struct Builder {
    Mesh& mesh;
    std::uint32_t Add(Vector2 p, float z, float u, float v, const Color& c) {
        mesh.vertices.push_back({p.x, p.y, z});
        mesh.uv.push_back({u, v});
        mesh.colors.push_back(c);
        return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        mesh.triangles.insert(mesh.triangles.end(), {a, b, c});
    }
};
}  // namespace

// Clamped before the cast, since a negative int would turn into a huge size.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<std::size_t>(std::max(count, 0))); }

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer on \"" + name() + "\": position " + std::to_string(index) + " out of range (" +
                   std::to_string(positionCount()) + " positions)");
        return;
    }
    positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer on \"" + name() + "\": position " + std::to_string(index) + " out of range (" +
                   std::to_string(positionCount()) + " positions)");
        return {};
    }
    return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }

const Mesh& LineRenderer::BakeMesh() {
    Build();
    return mesh_;
}

void LineRenderer::Build() {
    // Cleared before the early return below, so too few points leave an empty mesh, which Draw
    // then skips.
    mesh_.Clear();
    // Repeated points have no direction: drop them.
    std::vector<Vector3> p;
    p.reserve(positions_.size());
    for (const Vector3& q : positions_) {
        // One NaN would spread through the running length into the fraction of every point.
        if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z)) continue;
        // Compares with the last point kept, in x and y alone: points that differ just in z merge
        // and the first one's z stays. A line that returns to an earlier point (A, B, A) keeps all
        // three.
        if (p.empty() || Vector2::Distance(p.back(), q) > 1e-6f) p.push_back(q);
    }
    if (p.size() < 2) return;

    const std::size_t n = p.size();
    // Running length in the xy plane: (0, 0), (3, 4), (3, 10) give 0, 5, 11, so the middle point
    // sits at fraction 5/11.
    std::vector<float> along(n, 0.f);
    for (std::size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Vector2::Distance(p[i - 1], p[i]);
    const float total = along.back();
    std::vector<Vector2> dir(n - 1), normal(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        dir[i] = (Vector2(p[i + 1]) - Vector2(p[i])).normalized();
        // The direction turned a quarter left: a segment along +x has its normal along +y, so
        // "left" is the normal's side throughout.
        normal[i] = {-dir[i].y, dir[i].x};
    }

    Builder b{mesh_};
    std::uint32_t prevLeft = 0, prevRight = 0;
    bool havePair = false;
    // Adds one cross-section and joins it to the previous one with two counter-clockwise
    // triangles; the first call has nothing to join. Left gets v = 1 and right v = 0, so callers
    // must keep the sides in order or the band twists.
    auto pair = [&](Vector2 left, Vector2 right, float z, float u, const Color& c) {
        const std::uint32_t l = b.Add(left, z, u, 1.f, c), r = b.Add(right, z, u, 0.f, c);
        if (havePair) {
            b.Triangle(prevLeft, prevRight, l);
            b.Triangle(prevRight, r, l);
        }
        prevLeft = l;
        prevRight = r;
        havePair = true;
    };
    // A half-circle fan from `from`, turning counter-clockwise. One cap vertex gives rim points at
    // 0, 90 and 180 degrees. v follows the offset along `side`, from 1 on the left through 0.5 to
    // 0, which matches the band's edges.
    auto cap = [&](Vector2 centre, float z, float u, Vector2 from, float half, const Color& c, Vector2 side) {
        const int steps = numCapVertices + 1;
        const std::uint32_t mid = b.Add(centre, z, u, 0.5f, c);
        std::uint32_t last = 0;
        for (int k = 0; k <= steps; ++k) {
            const Vector2 offset = Rotate(from, kPi * static_cast<float>(k) / static_cast<float>(steps));
            const std::uint32_t v = b.Add(centre + offset * half, z, u, 0.5f + 0.5f * Vector2::Dot(offset, side), c);
            if (k > 0) b.Triangle(mid, last, v);
            last = v;
        }
    };

    for (std::size_t i = 0; i < n; ++i) {
        const float f = total > 0.f ? along[i] / total : 0.f;
        // Widths 2 to 4 with multiplier 0.5 give 0.75 halfway. A negative width becomes 0, as it
        // would swap left and right.
        const float half = std::max(0.f, Mathf::LerpUnclamped(startWidth, endWidth, f) * widthMultiplier * 0.5f);
        const Color c = colorGradient.Evaluate(f);
        const Vector2 at = p[i];
        const float z = p[i].z;
        if (i == 0 || i == n - 1) {
            const Vector2 nn = normal[i == 0 ? 0 : n - 2];
            pair(at + nn * half, at - nn * half, z, f, c);
            continue;
        }
        const Vector2 n0 = normal[i - 1], n1 = normal[i];
        const float turn = Cross(dir[i - 1], dir[i]);
        const Vector2 sum = n0 + n1;
        if (sum.magnitude() < 1e-4f) {  // the line doubles back: end one band and start the next
            pair(at + n0 * half, at - n0 * half, z, f, c);
            // This pair is the previous one with its sides swapped, so the two triangles joining
            // them have no area.
            pair(at + n1 * half, at - n1 * half, z, f, c);
            continue;
        }
        const Vector2 mitre = sum.normalized();
        // The mitre grows as the turn sharpens: a right angle reaches 1.41 half-widths. The floor
        // of 1/4 on the divisor holds it at 4, which takes effect for turns beyond about 151
        // degrees.
        const float reach = half / std::max(Vector2::Dot(mitre, n0), 1.f / kMitreLimit);
        if (numCornerVertices <= 0 || std::fabs(turn) < 1e-6f) {
            pair(at + mitre * reach, at - mitre * reach, z, f, c);
            continue;
        }
        // Round the outer side of the turn; the inner side keeps its mitre point.
        const float outer = turn > 0.f ? -1.f : 1.f;
        // On a left turn the outer side is the right one, so the normals are flipped. The signed
        // angle then sweeps the rim from the first segment's edge to the second's.
        const Vector2 a = n0 * outer, target = n1 * outer;
        const float angle = std::atan2(Cross(a, target), Vector2::Dot(a, target));
        const Vector2 inner = at - mitre * (reach * outer);
        const int steps = numCornerVertices + 1;
        // Two corner vertices on a right angle give rims at 0, 30, 60 and 90 degrees. Each pair
        // repeats the same inner point, so the strip becomes a fan.
        for (int k = 0; k <= steps; ++k) {
            const Vector2 rim = at + Rotate(a, angle * static_cast<float>(k) / static_cast<float>(steps)) * half;
            if (outer > 0.f) pair(rim, inner, z, f, c);
            else pair(inner, rim, z, f, c);
        }
    }

    if (numCapVertices > 0) {
        const float h0 = std::max(0.f, startWidth * widthMultiplier * 0.5f);
        const float h1 = std::max(0.f, endWidth * widthMultiplier * 0.5f);
        // The sweep is counter-clockwise, so starting from the left edge bulges back behind the
        // first point, and starting from the right edge bulges past the last one.
        if (h0 > 0.f) cap(p[0], p[0].z, 0.f, normal[0], h0, colorGradient.Evaluate(0.f), normal[0]);
        if (h1 > 0.f) cap(p[n - 1], p[n - 1].z, 1.f, -normal[n - 2], h1, colorGradient.Evaluate(1.f), normal[n - 2]);
    }
}

void LineRenderer::Draw(Renderer2D& renderer, const Camera&) {
    Build();
    if (mesh_.triangles.empty()) return;
    const Color tint = ApplyMaterial(renderer);
    // The property block's texture wins over the material's.
    std::shared_ptr<Texture> texture = blockTexture();
    if (!texture && sharedMaterial()) texture = sharedMaterial()->mainTexture();
    const Matrix4x4 toWorld = useWorldSpace ? Matrix4x4::identity() : transform()->localToWorldMatrix();
    renderer.DrawMesh(mesh_, texture.get(), toWorld, tint);
}

SK_REGISTER(LineRenderer) {
    RegisterComponent<LineRenderer, Renderer>("LineRenderer")
        .Property("positions", &LineRenderer::positions, &LineRenderer::SetPositions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("widthMultiplier", &LineRenderer::widthMultiplier)
        .Field("colorGradient", &LineRenderer::colorGradient)
        .Field("numCornerVertices", &LineRenderer::numCornerVertices)
        .Field("numCapVertices", &LineRenderer::numCapVertices);
}

}  // namespace sk
