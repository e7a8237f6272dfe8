/*
 * Cuts an outline into triangles and returns them as index triples into the input. Execute slides
 * a window of three remaining corners a, b, c round the outline: an ear is emitted and loses its
 * tip b, anything else moves the window one corner on. An ear is a clockwise triangle with no
 * other remaining corner inside it.
 */
#include "game/mechanics/Triangulate.h"

namespace {

float Cross(float ux, float uy, float vx, float vy) { return ux * vy - uy * vx; }

}  // namespace

bool Triangulate::TriangleIsClockwise(sk::Vector3 a, sk::Vector3 b, sk::Vector3 c) {
    // The cross product of the two edges is negative for a clockwise turn: (0,0), (0,1), (1,0)
    // gives 0 * 0 - 1 * 1 = -1. Zero passes too, so collinear corners can be clipped.
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) <= 0.f;
}

bool Triangulate::TriangleContainsPoint(sk::Vector3 a, sk::Vector3 b, sk::Vector3 c, sk::Vector3 p) {
    const float k1 = Cross(a.x - c.x, a.y - c.y, p.x - c.x, p.y - c.y);
    const float k2 = Cross(b.x - a.x, b.y - a.y, p.x - a.x, p.y - a.y);
    const float k3 = Cross(c.x - b.x, c.y - b.y, p.x - b.x, p.y - b.y);
    return (k1 > 0.f && k2 > 0.f && k3 > 0.f) || (k1 < 0.f && k2 < 0.f && k3 < 0.f);
}

std::vector<int> Triangulate::Execute(const std::vector<sk::Vector3>& vertices) {
    std::vector<int> result;
    const int n = static_cast<int>(vertices.size());
    if (n < 3) return result;
    if (n == 3) return {0, 1, 2};
    std::vector<bool> removed(static_cast<std::size_t>(n), false);
    int remaining = n;
    // Ends the loop when no more ears turn up; the triangles found so far are then returned. For n
    // = 4 the body runs at most 13 times.
    int guard = 3 * n;
    int a = 0, b = 1, c = 2;
    auto next = [&](int i) {
        for (int step = 1; step <= n; ++step) {
            const int j = (i + step) % n;
            if (!removed[static_cast<std::size_t>(j)]) return j;
        }
        return i;
    };
    do {
        const sk::Vector3 A = vertices[static_cast<std::size_t>(a)], B = vertices[static_cast<std::size_t>(b)],
                          C = vertices[static_cast<std::size_t>(c)];
        bool ear = TriangleIsClockwise(A, B, C);
        for (int p = 0; ear && p < n; ++p) {
            if (p == a || p == b || p == c || removed[static_cast<std::size_t>(p)]) continue;
            if (TriangleContainsPoint(A, B, C, vertices[static_cast<std::size_t>(p)])) ear = false;
        }
        if (ear) {
            result.insert(result.end(), {a, b, c});
            if (remaining == 3) return result;
            removed[static_cast<std::size_t>(b)] = true;
            --remaining;
            // a stays, so the next candidate starts on the new edge that replaced b.
            b = c;
            c = next(c);
        } else {
            a = b;
            b = c;
            c = next(c);
        }
    } while (guard-- > 0);
    return result;
}
