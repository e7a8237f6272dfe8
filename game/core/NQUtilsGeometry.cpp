// NQUtils: plane geometry and fast numeric helpers.
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

#include "game/core/NQUtils.h"

using sk::Vector2;

namespace {

// Entry k is sin(k degrees) rounded to five decimal places.
const std::array<float, 360>& s_sin_values() {
    // Built once, on first use. The rounding makes entry 180 exactly 0 instead of a tiny
    // remainder.
    static const std::array<float, 360> table = [] {
        std::array<float, 360> t{};
        for (int k = 0; k < 360; ++k)
            t[k] = static_cast<float>(std::round(std::sin(k * 3.14159265358979323846 / 180.0) * 1e5) / 1e5);
        return t;
    }();
    return table;
}

}  // namespace

bool NQUtils::ClosestPointOnLine(Vector2 linePt1, Vector2 linePt2, Vector2 point, Vector2& retPoint, float& d) {
    // Coordinates in the segment's own frame: origin linePt1, x along the segment.
    const float angle = CalcIncludedAngle(Vector2(1.f, 0.f), linePt2 - linePt1) * sk::kDeg2Rad;
    // Rotating by minus the angle lays the segment on the x axis: u runs along it, v is the
    // offset, uEnd its length. For (0,0)-(10,0) and the point (3,4), u = 3, v = 4 and uEnd = 10,
    // so d = 4 and retPoint is (3,0).
    const float c = std::cos(angle), s = std::sin(angle);
    const Vector2 rel = point - linePt1;
    const Vector2 seg = linePt2 - linePt1;
    const float u = rel.x * c + rel.y * s;
    const float v = -rel.x * s + rel.y * c;
    const float uEnd = seg.x * c + seg.y * s;
    // Both tests true means past linePt2, both false means before linePt1; either way the nearer
    // end is returned with false. A segment of zero length lands here too.
    if ((u > uEnd) == (u > 0.f)) {
        const float d1 = Vector2::Distance(point, linePt1);
        const float d2 = Vector2::Distance(point, linePt2);
        d = std::min(d1, d2);
        retPoint = d1 < d2 ? linePt1 : linePt2;
        return false;
    }
    d = std::fabs(v);
    retPoint = linePt1 + Vector2(c, s) * u;
    return true;
}

// Signed degrees, positive for a turn from x towards y, so (1,0) to (0,1) is +90. Exactly opposite
// vectors such as (1,0) and (-1,0) have a cross product of 0 and give -180.
float NQUtils::CalcIncludedAngle(Vector2 from, Vector2 to) {
    const float angle = Vector2::Angle(from, to);
    if (angle == 0.f) return 0.f;
    return from.x * to.y - from.y * to.x > 0.f ? angle : -angle;
}

float NQUtils::CalcIncludedAngle(sk::Vector3 from, sk::Vector3 to) {
    return CalcIncludedAngle(Vector2(from.x, from.z), Vector2(to.x, to.z));
}

bool NQUtils::IsPointInPoly(Vector2 testPoint, std::span<const Vector2> poly) {
    const std::size_t n = poly.size();
    if (n == 0) return false;
    bool inside = false;
    // Even-odd rule: an edge crossed to the left of the point flips the answer. j starts at the
    // last vertex, which closes the outline.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        // Using the same strict test on both ends counts a shared vertex once and skips horizontal
        // edges, so the division below never has a zero divisor.
        if ((testPoint.y < poly[j].y) != (testPoint.y < poly[i].y)) {
            const float x = poly[i].x + (poly[j].x - poly[i].x) * (poly[i].y - testPoint.y) / (poly[i].y - poly[j].y);
            if (x < testPoint.x) inside = !inside;
        }
    }
    return inside;
}

// Returns a cross product, not a yes or no: 0 when p is on the infinite line, positive when p lies
// left of start to end with y up.
float NQUtils::IsPointOnLine(Vector2 p, Vector2 start, Vector2 end) {
    return (start.x - p.x) * (end.y - p.y) - (start.y - p.y) * (end.x - p.x);
}

// Works on infinite lines, so the result may lie outside both segments. Parallel directions make a
// equal to b and have no finite answer; callers must rule them out.
Vector2 NQUtils::CalcLineIntersection(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4) {
    const float dx1 = p2.x - p1.x, dy1 = p2.y - p1.y;
    const float dx2 = p4.x - p3.x, dy2 = p4.y - p3.y;
    const float a = dy1 * dx2, b = dx1 * dy2;
    const float x = (a * p1.x + dx1 * (p3.y - p1.y) * dx2 - b * p3.x) / (a - b);
    const float y = (dx1 * p1.y * dy2 + dy1 * (p3.x - p1.x) * dy2 - dy1 * dx2 * p3.y) / (b - a);
    return {x, y};
}

void NQUtils::OptimizePolygon(std::span<const Vector2> inpoints, std::vector<Vector2>& outpoints, float optimization) {
    if (inpoints.empty()) throw std::invalid_argument("OptimizePolygon needs at least one point");
    // The nodes point at each other inside this vector, so it must not grow once they are linked.
    std::vector<Vector2Node> nodes(inpoints.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        nodes[i].point = inpoints[i];
        nodes[i].next = &nodes[(i + 1) % nodes.size()];
    }
    Vector2Node* head = &nodes[0];
    Vector2Node* p = head;
    do {
        Vector2Node* q = p->next;
        Vector2Node* r = q->next;
        // Twice the area of triangle p, q, r. For (0,0), (1,0), (2,0) it is 0, so a positive
        // optimization drops the middle point.
        const float area = std::fabs((p->point.x - q->point.x) * (r->point.y - q->point.y) -
                                     (p->point.y - q->point.y) * (r->point.x - q->point.x));
        if (optimization > area) {
            p->next = r;
            if (q == head) break;
        } else {
            p = q;
        }
    } while (p != head);
    outpoints.clear();
    const Vector2Node* n = p;
    do {
        outpoints.push_back(n->point);
        n = n->next;
    } while (n != p);
}

// Past a limit the result overshoots along a quarter sine, by at most |bufferFactor| times the
// range. With 15 in 0..10, bufferFactor 0.1 and damping 1, t is 0.5 and the result about 10.71.
float NQUtils::Clamp(float value, float min, float max, float bufferFactor, float damping) {
    const float c = value < min ? min : (value > max ? max : value);
    const float over = std::fabs(value - c);
    if (over <= 0.001f) return c;
    const float range = std::fabs(max - min);
    const float t = std::min(1.f, over / range / damping);
    const float extra = std::fabs(bufferFactor) * range * std::sin(t * sk::kPi / 2.f);
    return value > c ? c + extra : c - extra;
}

float NQUtils::HighPerformanceSin(float angle) {
    if (!std::isfinite(angle)) return std::numeric_limits<float>::quiet_NaN();
    // The remainder of the truncated angle, exact for every float, so huge angles cannot overflow an int.
    const int i = static_cast<int>(std::fmod(std::trunc(angle), 360.f));
    const auto& table = s_sin_values();
    // Sine is odd, so a negative remainder reads the mirrored entry: -30.7 truncates to -30 and
    // gives -table[30], which is -0.5.
    return i >= 0 ? table[i] : -table[-i];
}

float NQUtils::HighPerformanceCos(float angle) { return HighPerformanceSin(angle + 90.f); }

float NQUtils::Sqrt(float number) {
    if (number == 0.f) return 0.f;
    if (!(number > 0.f)) return std::numeric_limits<float>::quiet_NaN();
    if (std::isinf(number)) return number;
    const auto bits = std::bit_cast<std::int32_t>(number);
    // A first guess at 1/sqrt(number) taken from the float's bits, then one Newton step;
    // multiplying by number turns it into an approximate root.
    float y = std::bit_cast<float>(0x5F375A86 - (bits >> 1));
    y = y * (1.5f - 0.5f * number * y * y);
    return y * number;
}

sk::Color NQUtils::Hue2RGB(int hue, float alpha) {
    // The sign is dropped, so -30 gives the same colour as 30.
    const auto h = static_cast<int>(std::llabs(static_cast<long long>(hue)) % 360);
    const int sector = h / 60;
    const float f = static_cast<float>(h % 60) / 60.f;
    switch (sector) {
        case 0: return {1.f, f, 0.f, alpha};
        case 1: return {1.f - f, 1.f, 0.f, alpha};
        case 2: return {0.f, 1.f, f, alpha};
        case 3: return {0.f, 1.f - f, 1.f, alpha};
        case 4: return {f, 0.f, 1.f, alpha};
        default: return {1.f, 0.f, 1.f - f, alpha};
    }
}

float NQUtils::RGB2Hue(sk::Color color) {
    const float r = color.r, g = color.g, b = color.b;
    const float max = std::max(r, std::max(g, b));
    const float min = std::min(r, std::min(g, b));
    const float diff = max - min;
    // Red is tested first so that greys end here with 0 and the later divisions have a diff above
    // 0. (1, 0, 0.5) gives -30 + 360 = 330.
    if (r == max) {
        if (g >= b) return diff == 0.f ? 0.f : (g - b) * 60.f / diff;
        return (g - b) * 60.f / diff + 360.f;
    }
    if (g == max) return (b - r) * 60.f / diff + 120.f;
    return (r - g) * 60.f / diff + 240.f;
}
