#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace sk {

struct GradientColorKey {
    Color color = Color::white();  // alpha ignored: alpha has keys of its own
    float time = 0.f;              // 0..1
};

struct GradientAlphaKey {
    float alpha = 1.f;
    float time = 0.f;
};

// Colour along 0..1, blended between keys; colour and alpha are keyed separately. Keys need not be
// in order. Without keys a gradient is opaque white. Authored as a record: "colorKeys" (each
// "color", "time") and "alphaKeys" (each "alpha", "time").
struct Gradient {
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;

    Gradient() = default;
    // From `from` at 0 to `to` at 1, alpha included.
    static Gradient TwoColor(const Color& from, const Color& to);
    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    Color Evaluate(float time) const;
    bool operator==(const Gradient&) const;
};

}  // namespace sk
