/*
 * Evaluates a colour gradient from two independent key lists, one for colour and one for alpha,
 * and registers the types so that they can be authored. Evaluate clamps the time and asks Bracket
 * for the surrounding keys of each list. Keys stay in the order given, because Bracket scans the
 * whole list.
 */
#include "engine/core/Gradient.h"

#include "engine/core/FieldCodec.h"

namespace sk {
namespace {
// The keys around t (the same one outside their range) and the blend between them.
template <typename Key>
bool Bracket(const std::vector<Key>& keys, float t, const Key*& lo, const Key*& hi, float& blend) {
    if (keys.empty()) return false;
    lo = hi = nullptr;
    for (const Key& k : keys) {
        // Among equal times `lo` takes the last key and `hi` the first. Two keys at 0.5 thus make
        // a hard edge: just below 0.5 the blend heads for the first, and from 0.5 on the last one
        // counts.
        if (k.time <= t && (!lo || k.time >= lo->time)) lo = &k;
        if (k.time >= t && (!hi || k.time < hi->time)) hi = &k;
    }
    if (!lo) lo = hi;
    if (!hi) hi = lo;
    // Keys at 0.2 and 0.6 with t at 0.3 give 0.1 / 0.4 = 0.25. Equal times give 0, which avoids
    // dividing by zero.
    blend = hi->time > lo->time ? (t - lo->time) / (hi->time - lo->time) : 0.f;
    return true;
}
}  // namespace

Gradient Gradient::TwoColor(const Color& from, const Color& to) {
    Gradient g;
    g.SetKeys({{from, 0.f}, {to, 1.f}}, {{from.a, 0.f}, {to.a, 1.f}});
    return g;
}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
}

Color Gradient::Evaluate(float time) const {
    const float t = Mathf::Clamp01(time);
    Color out = Color::white();
    const GradientColorKey *c0, *c1;
    float blend;
    if (Bracket(colorKeys, t, c0, c1, blend)) {
        out = Color::Lerp(c0->color, c1->color, blend);
        // Drops the alpha of the colour keys, so without alpha keys the result is opaque.
        out.a = 1.f;
    }
    const GradientAlphaKey *a0, *a1;
    if (Bracket(alphaKeys, t, a0, a1, blend)) out.a = Mathf::Lerp(a0->alpha, a1->alpha, blend);
    return out;
}

// Compares keys in stored order: the same keys listed differently are unequal though they may
// evaluate alike.
bool Gradient::operator==(const Gradient& o) const {
    if (colorKeys.size() != o.colorKeys.size() || alphaKeys.size() != o.alphaKeys.size()) return false;
    for (std::size_t i = 0; i < colorKeys.size(); ++i)
        if (!(colorKeys[i].color == o.colorKeys[i].color) || colorKeys[i].time != o.colorKeys[i].time) return false;
    for (std::size_t i = 0; i < alphaKeys.size(); ++i)
        if (alphaKeys[i].alpha != o.alphaKeys[i].alpha || alphaKeys[i].time != o.alphaKeys[i].time) return false;
    return true;
}

SK_REGISTER(Gradient) {
    RegisterRecord<GradientColorKey>("GradientColorKey")
        .Field("color", &GradientColorKey::color)
        .Field("time", &GradientColorKey::time);
    RegisterRecord<GradientAlphaKey>("GradientAlphaKey")
        .Field("alpha", &GradientAlphaKey::alpha)
        .Field("time", &GradientAlphaKey::time);
    RegisterRecord<Gradient>("Gradient").Field("colorKeys", &Gradient::colorKeys).Field("alphaKeys", &Gradient::alphaKeys);
}

}  // namespace sk
