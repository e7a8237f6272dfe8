/*
 * Turns floats, points and a transform's scale into short text with std::to_chars, which ignores
 * the locale and here gives up to six significant digits, so 1234567 becomes 1.23457e+06.
 */
#include "engine/physics/ShapeText.h"

#include <charconv>
#include <cmath>

namespace sk {

std::string ShapeText::Of(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 6);
    return std::string(buf, r.ptr);
}

std::string ShapeText::Of(Vector2 v) { return "(" + Of(v.x) + ", " + Of(v.y) + ")"; }

std::string ShapeText::ScaleOf(const Affine2D& m) { return Of(Vector2{m.ScaleX(), m.ScaleY()}); }

}  // namespace sk
