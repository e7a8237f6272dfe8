/*
 * Scales by float2int64 on the way to the clipper and divides by it on the way back, so both
 * directions depend on the same scale.
 */
#include "game/core/VectorEx.h"

#include <cmath>
#include <limits>

namespace {

// Truncation toward zero; NaN gives 0 and out-of-range values saturate instead of being undefined.
ClipperLib::cInt Truncate(float v) {
    if (std::isnan(v)) return 0;
    constexpr float kTwo63 = 9223372036854775808.f;
    // The float 2^63 is already one past the largest cInt, hence >= here but a plain < for the
    // lower end.
    if (v >= kTwo63) return std::numeric_limits<ClipperLib::cInt>::max();
    if (v < -kTwo63) return std::numeric_limits<ClipperLib::cInt>::min();
    return static_cast<ClipperLib::cInt>(v);
}

}  // namespace

ClipperLib::IntPoint VectorEx::ToVector2i(sk::Vector2 p) {
    // 1.5 becomes 150000, and -0.000019 becomes -1 because the fraction is dropped.
    float x = p.x * float2int64;
    float y = p.y * float2int64;
    return ClipperLib::IntPoint(Truncate(x), Truncate(y));
}

sk::Vector3 VectorEx::ToVector3f(sk::Vector2 p) { return {p.x, p.y, 0.f}; }

sk::Vector3 VectorEx::ToVector3f(ClipperLib::IntPoint q) {
    return {static_cast<float>(q.X) / float2int64, static_cast<float>(q.Y) / float2int64, 0.f};
}
