/*
 * Turns arbitrary outlines into convex polygons that Box2D accepts. Decompose rounds a path to
 * integers, lets Clipper resolve its crossings, cleans each resulting ring, and splits it by ear
 * clipping followed by merging. Every piece then passes through MakeConvex, which also serves as a
 * direct entry for loose points and has the last word on vertex count and area. The work is done
 * in double and results are returned in float. What cannot be used is left out and counted, and no
 * state is kept between calls.
 */
#include "engine/physics/ShapeGeometry2D.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>

namespace sk {
namespace {

struct P {
    double x, y;
};

// Twice the signed area of triangle o, a, b: positive when the turn is to the left. For (0,0),
// (1,0), (1,1) it is 1.
double Cross(P o, P a, P b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
double Dist2(P a, P b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

// Beyond this a coordinate is not content but a broken number.
constexpr double kMaxCoordinate = 1e7;
// Clipper works on integers: 1e-5 units per step, far below the weld distance.
constexpr double kClipperScale = 1e5;
// A vertex this close to the line through its neighbours is dropped, so that what Box2D gets is
// strictly convex and its own hull (in float) cannot disagree with ours.
constexpr double kCollinearDistance = 5e-5;

// The limit also protects the conversion to integers: below 1e7, a coordinate times 1e5 stays
// under 1e12, well within 64 bits.
bool Usable(Vector2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) < kMaxCoordinate &&
           std::fabs(p.y) < kMaxCoordinate;
}

// Shoelace sum, twice the signed area and positive for counter-clockwise rings: a unit square
// gives 2, or -2 when listed clockwise.
double Area2(const std::vector<P>& poly) {
    double a = 0;
    for (std::size_t i = 0, n = poly.size(); i < n; ++i) {
        const P& p = poly[i];
        const P& q = poly[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
    }
    return a;
}

// Andrew's monotone chain; counter-clockwise, collinear points left out.
std::vector<P> Hull(std::vector<P> pts) {
    std::sort(pts.begin(), pts.end(), [](P a, P b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    pts.erase(std::unique(pts.begin(), pts.end(), [](P a, P b) { return a.x == b.x && a.y == b.y; }), pts.end());
    // Fewer than three distinct points come back as they are, so callers must check the size.
    // Points on one line also end as two: (0,0), (1,0), (2,0) leaves only the ends.
    if (pts.size() < 3) return pts;
    std::vector<P> h(2 * pts.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
        h[k++] = pts[i];
    }
    // The upper chain runs back from right to left. The floor t keeps it from popping points of
    // the finished lower chain.
    for (std::size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(h[k - 2], h[k - 1], pts[i - 1]) <= 0) --k;
        h[k++] = pts[i - 1];
    }
    // The upper chain ends on the starting point again, so the last entry is a duplicate.
    h.resize(k - 1);
    return h;
}

// Drops vertices that lie (nearly) on the line through their neighbours.
void DropCollinear(std::vector<P>& poly) {
    bool changed = true;
    while (changed && poly.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < poly.size() && poly.size() >= 3; ++i) {
            std::size_t n = poly.size();
            const P& a = poly[(i + n - 1) % n];
            const P& b = poly[i];
            const P& c = poly[(i + 1) % n];
            double base = std::sqrt(Dist2(a, c));
            double cr = Cross(a, b, c);
            // The cross product over the base length is the distance of b from the line a-c. With
            // (0,0), (1,0.00001), (2,0) that is 0.00002 / 2 = 0.00001, so the middle one goes. A
            // base of zero means a spike that returns to the same point.
            if (base <= 0 || std::fabs(cr) / base < kCollinearDistance) {
                poly.erase(poly.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                // The erase invalidates a, b and c and gives the vertices beside the gap new
                // neighbours, so the scan starts over. The ring can shrink to two vertices, which
                // callers must check.
                break;
            }
        }
    }
}

// Drops consecutive vertices closer than the weld distance (the ring closes too).
void WeldRing(std::vector<P>& poly) {
    // Distances are taken to the last vertex kept, not the last one seen, so a long run of tiny
    // steps is thinned out and does not vanish. Only neighbours along the ring are compared.
    const double w2 = static_cast<double>(ShapeGeometry2D::kWeldDistance) * ShapeGeometry2D::kWeldDistance;
    std::vector<P> out;
    for (const P& p : poly)
        if (out.empty() || Dist2(out.back(), p) >= w2) out.push_back(p);
    while (out.size() > 1 && Dist2(out.front(), out.back()) < w2) out.pop_back();
    poly.swap(out);
}

bool IsConvexCcw(const std::vector<P>& poly) {
    std::size_t n = poly.size();
    if (n < 3) return false;
    // Looks at the turns only, so a star that winds round twice would pass too; the ring must not
    // cross itself. The small tolerance admits corners that are straight but for rounding.
    for (std::size_t i = 0; i < n; ++i)
        if (Cross(poly[i], poly[(i + 1) % n], poly[(i + 2) % n]) < -1e-12) return false;
    return true;
}

bool InTriangle(P p, P a, P b, P c) {
    // Points on an edge count as inside, so a vertex touching the triangle's border blocks the
    // ear.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a simple counter-clockwise polygon.
std::vector<std::vector<int>> Triangulate(const std::vector<P>& v) {
    std::vector<std::vector<int>> tris;
    std::vector<int> ring(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) ring[i] = static_cast<int>(i);
    std::size_t start = 0;
    while (ring.size() > 3) {
        std::size_t n = ring.size();
        bool clipped = false;
        for (std::size_t k = 0; k < n; ++k) {
            std::size_t i = (start + k) % n;
            int ia = ring[(i + n - 1) % n], ib = ring[i], ic = ring[(i + 1) % n];
            // A reflex or straight corner cannot be an ear.
            if (Cross(v[ia], v[ib], v[ic]) <= 0) continue;
            bool empty = true;
            for (int j : ring) {
                if (j == ia || j == ib || j == ic) continue;
                const P& p = v[j];
                // A ring may touch itself and list the same point under two indices. Such a twin
                // of a corner would count as inside and block a valid ear, so it is skipped.
                bool atCorner = (p.x == v[ia].x && p.y == v[ia].y) || (p.x == v[ib].x && p.y == v[ib].y) ||
                                (p.x == v[ic].x && p.y == v[ic].y);
                if (!atCorner && InTriangle(p, v[ia], v[ib], v[ic])) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            tris.push_back({ia, ib, ic});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            // After the erase, i is the following vertex, so the search moves on round the ring
            // and does not cut a fan of slivers from one corner. The modulo covers the last
            // position: 4 of 5 becomes 0 of 4.
            start = i % ring.size();
            clipped = true;
            break;
        }
        if (!clipped) {
            // Rounding left no clean ear: give up the flattest vertex and go on.
            std::size_t worst = 0;
            double best = 1e300;
            for (std::size_t i = 0; i < n; ++i) {
                double c = std::fabs(Cross(v[ring[(i + n - 1) % n]], v[ring[i]], v[ring[(i + 1) % n]]));
                if (c < best) {
                    best = c;
                    worst = i;
                }
            }
            // Each round removes one vertex, by clipping or here, so the loop ends. Giving one up
            // adds no triangle and slightly alters the outline.
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(worst));
        }
    }
    if (ring.size() == 3) tris.push_back({ring[0], ring[1], ring[2]});
    return tris;
}

// Hertel-Mehlhorn: joins neighbouring pieces across a shared edge while the result stays convex
// and within Box2D's vertex limit.
void MergeConvex(const std::vector<P>& v, std::vector<std::vector<int>>& pieces) {
    auto convex = [&](const std::vector<int>& poly) {
        std::size_t n = poly.size();
        for (std::size_t i = 0; i < n; ++i)
            if (Cross(v[poly[i]], v[poly[(i + 1) % n]], v[poly[(i + 2) % n]]) < -1e-12) return false;
        return true;
    };
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t a = 0; a < pieces.size() && !merged; ++a) {
            for (std::size_t b = a + 1; b < pieces.size() && !merged; ++b) {
                const auto& A = pieces[a];
                const auto& B = pieces[b];
                // Joining drops the two shared vertices from the sum: 4 + 3 - 2 = 5.
                if (A.size() + B.size() - 2 > static_cast<std::size_t>(ShapeGeometry2D::kMaxPolygonVertices)) continue;
                for (std::size_t i = 0; i < A.size() && !merged; ++i) {
                    int u = A[i], w = A[(i + 1) % A.size()];
                    auto it = std::find(B.begin(), B.end(), w);
                    if (it == B.end()) continue;
                    std::size_t j = static_cast<std::size_t>(it - B.begin());
                    // Both pieces run counter-clockwise, so an edge u to w in A must appear as w
                    // to u in B.
                    if (B[(j + 1) % B.size()] != u) continue;
                    // A from w round to u, then B's vertices strictly between u and w.
                    std::vector<int> m;
                    // With A = 0,1,2 and B = 0,2,3 the shared edge has u = 2 and w = 0. A gives
                    // 0,1,2, B adds 3, and the result is 0,1,2,3.
                    for (std::size_t k = 0; k < A.size(); ++k) m.push_back(A[(i + 1 + k) % A.size()]);
                    for (std::size_t k = 2; k < B.size(); ++k) m.push_back(B[(j + k) % B.size()]);
                    if (!convex(m)) continue;
                    pieces[a] = std::move(m);
                    // b lies above a, so the merged piece keeps its place while later indices
                    // shift. The flag ends all inner loops and the search restarts.
                    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(b));
                    merged = true;
                }
            }
        }
    }
}

}  // namespace

bool ShapeGeometry2D::IsFinite(Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

double ShapeGeometry2D::SignedArea2(const Polygon& polygon) {
    std::vector<P> p;
    p.reserve(polygon.size());
    for (auto q : polygon) p.push_back({q.x, q.y});
    return Area2(p);
}

bool ShapeGeometry2D::MakeConvex(const Vector2* points, std::size_t count, Polygon& out) {
    // Cleared first, so a false result leaves out empty.
    out.clear();
    std::vector<P> pts;
    pts.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        if (Usable(points[i])) pts.push_back({points[i].x, points[i].y});
    std::vector<P> hull = Hull(std::move(pts));
    // Box2D welds any two vertices closer than half its slop; weld at the full slop, all pairs.
    const double w2 = static_cast<double>(kWeldDistance) * kWeldDistance;
    // Removing a vertex can make others nearly collinear, so weld, drop and hull repeat until a
    // pass removes nothing, at most four times.
    for (int pass = 0; pass < 4; ++pass) {
        std::vector<P> kept;
        for (const P& p : hull) {
            bool near = false;
            for (const P& k : kept) near = near || Dist2(p, k) < w2;
            if (!near) kept.push_back(p);
        }
        DropCollinear(kept);
        bool stable = kept.size() == hull.size();
        hull = Hull(std::move(kept));
        if (stable) break;
    }
    // Too many vertices is a failure here; the hull is not trimmed to fit.
    if (hull.size() < 3 || hull.size() > static_cast<std::size_t>(kMaxPolygonVertices)) return false;
    // The area as Box2D will compute it: in float, from the first vertex.
    float area = 0.f;
    for (std::size_t i = 1; i + 1 < hull.size(); ++i) {
        float e1x = static_cast<float>(hull[i].x) - static_cast<float>(hull[0].x);
        float e1y = static_cast<float>(hull[i].y) - static_cast<float>(hull[0].y);
        float e2x = static_cast<float>(hull[i + 1].x) - static_cast<float>(hull[0].x);
        float e2y = static_cast<float>(hull[i + 1].y) - static_cast<float>(hull[0].y);
        area += 0.5f * (e1x * e2y - e1y * e2x);
    }
    // Written as a negated >= so that an area that is NaN fails as well.
    if (!(Area2(hull) * 0.5 >= kMinArea) || !(static_cast<double>(area) >= kMinArea)) return false;
    for (const P& p : hull) out.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
    return true;
}

ShapeGeometry2D::Decomposition ShapeGeometry2D::Decompose(const Polygon& path) {
    Decomposition result;
    ClipperLib::Path in;
    in.reserve(path.size());
    for (Vector2 p : path) {
        if (!Usable(p)) {
            ++result.droppedPoints;
            continue;
        }
        in.push_back({static_cast<ClipperLib::cInt>(std::llround(p.x * kClipperScale)),
                      static_cast<ClipperLib::cInt>(std::llround(p.y * kClipperScale))});
    }
    // Four points of which two are unusable give two dropped points and one dropped part.
    if (in.size() < 3) {
        ++result.droppedParts;
        return result;
    }
    ClipperLib::Paths simple;
    // The non-zero rule keeps both lobes of a figure eight, though they wind in opposite
    // directions, and makes the direction of the input irrelevant: outer rings come out
    // counter-clockwise.
    ClipperLib::SimplifyPolygon(in, simple, ClipperLib::pftNonZero);
    ClipperLib::CleanPolygons(simple, kWeldDistance * kClipperScale);
    if (simple.empty()) ++result.droppedParts;
    for (const auto& sp : simple) {
        // Cleaning can collapse a thin ring to nothing, which is counted here.
        if (sp.size() < 3) {
            ++result.droppedParts;
            continue;
        }
        if (!ClipperLib::Orientation(sp)) {
            // A hole left by a path that winds round itself: the outline around it is kept whole.
            ++result.droppedParts;
            continue;
        }
        std::vector<P> poly;
        poly.reserve(sp.size());
        for (const auto& ip : sp) poly.push_back({ip.X / kClipperScale, ip.Y / kClipperScale});
        WeldRing(poly);
        DropCollinear(poly);
        if (poly.size() < 3 || Area2(poly) <= 0) {
            ++result.droppedParts;
            continue;
        }
        std::vector<std::vector<int>> parts;
        // A convex ring within the vertex limit is used whole. One with more vertices is cut up
        // like a concave one.
        if (IsConvexCcw(poly) && poly.size() <= static_cast<std::size_t>(kMaxPolygonVertices)) {
            std::vector<int> all(poly.size());
            for (std::size_t i = 0; i < poly.size(); ++i) all[i] = static_cast<int>(i);
            parts.push_back(std::move(all));
        } else {
            parts = Triangulate(poly);
            MergeConvex(poly, parts);
        }
        for (const auto& part : parts) {
            std::vector<Vector2> pts;
            pts.reserve(part.size());
            // Rounding to float can move vertices together: near x = 1000000 floats are 0.0625
            // apart, so a piece 0.01 wide may become flat. MakeConvex therefore tests the rounded
            // points.
            for (int i : part) pts.push_back({static_cast<float>(poly[i].x), static_cast<float>(poly[i].y)});
            Polygon piece;
            if (MakeConvex(pts.data(), pts.size(), piece)) result.pieces.push_back(std::move(piece));
            else ++result.droppedParts;
        }
    }
    return result;
}

std::vector<Vector2> ShapeGeometry2D::CleanPolyline(const std::vector<Vector2>& points, int& dropped) {
    std::vector<Vector2> out;
    out.reserve(points.size());
    dropped = 0;
    const float w2 = kWeldDistance * kWeldDistance;
    for (Vector2 p : points) {
        // Measured from the last point kept: of points at 0, 0.6 and 1.2 weld distances along a
        // line, the second is dropped and the third stays. The ends are not compared, since the
        // line is open, and fewer than two points may remain.
        if (!Usable(p) || (!out.empty() && (p - out.back()).sqrMagnitude() < w2)) {
            ++dropped;
            continue;
        }
        out.push_back(p);
    }
    return out;
}

}  // namespace sk
