/*
 * Computes the easing curves behind tweens. Evaluate handles the two ends itself and passes only
 * fractions strictly between 0 and 1 to Raw, which holds one formula per ease. Most out and in-out
 * forms are written directly, while Elastic and Bounce are built by mirroring and halving one
 * helper curve.
 */
#include "engine/animation/TweenEasing.h"

#include <cmath>

#include "engine/core/Math.h"

namespace sk {
namespace {

// Sets how far Back overshoots: OutBack peaks at about 1.1, near t = 0.58.
constexpr float kBack = 1.70158f;

// Four parabolas of the same steepness, each shifted to its own low point at 0, 0.75, 0.9375 and
// 0.984375. For t = 0.5 the second applies: t becomes about -0.045, giving 0.0156 + 0.75 = 0.7656.
float OutBounce(float t) {
    if (t < 1.f / 2.75f) return 7.5625f * t * t;
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float Elastic(float t, float period) {
    // The in-ease; out and in-out are built from it.
    const float s = period / 4.f;
    // At t = 1, u is 0 and the quarter-period shift puts the sine at -1, so the result is 1.
    const float u = t - 1.f;
    return -(std::pow(2.f, 10.f * u) * std::sin((u - s) * (2.f * kPi) / period));
}

float Raw(Ease e, float t) {
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.f - std::cos(t * kPi / 2.f);
        case Ease::OutSine: return std::sin(t * kPi / 2.f);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.f);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.f - t);
        case Ease::InOutQuad: return t < 0.5f ? 2.f * t * t : -1.f + (4.f - 2.f * t) * t;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: { float u = t - 1.f; return u * u * u + 1.f; }
        case Ease::InOutCubic: return t < 0.5f ? 4.f * t * t * t : 1.f + 4.f * (t - 1.f) * (t - 1.f) * (t - 1.f);
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: { float u = t - 1.f; return 1.f - u * u * u * u; }
        case Ease::InOutQuart: { float u = t - 1.f; return t < 0.5f ? 8.f * t * t * t * t : 1.f - 8.f * u * u * u * u; }
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: { float u = t - 1.f; return 1.f + u * u * u * u * u; }
        case Ease::InOutQuint: { float u = t - 1.f; return t < 0.5f ? 16.f * t * t * t * t * t : 1.f + 16.f * u * u * u * u * u; }
        case Ease::InExpo: return std::pow(2.f, 10.f * (t - 1.f));
        case Ease::OutExpo: return 1.f - std::pow(2.f, -10.f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? 0.5f * std::pow(2.f, 20.f * t - 10.f) : 1.f - 0.5f * std::pow(2.f, -20.f * t + 10.f);
        case Ease::InCirc: return 1.f - std::sqrt(1.f - t * t);
        case Ease::OutCirc: { float u = t - 1.f; return std::sqrt(1.f - u * u); }
        case Ease::InOutCirc:
            return t < 0.5f ? 0.5f * (1.f - std::sqrt(1.f - 4.f * t * t))
                            : 0.5f * (std::sqrt(1.f - (2.f * t - 2.f) * (2.f * t - 2.f)) + 1.f);
        case Ease::InBack: return t * t * ((kBack + 1.f) * t - kBack);
        case Ease::OutBack: { float u = t - 1.f; return u * u * ((kBack + 1.f) * u + kBack) + 1.f; }
        case Ease::InOutBack: {
            // A larger overshoot for the in-out form, since each half is scaled by 0.5. The halves
            // meet at 0.5 when t = 0.5.
            const float s = kBack * 1.525f;
            if (t < 0.5f) { float u = 2.f * t; return 0.5f * (u * u * ((s + 1.f) * u - s)); }
            float u = 2.f * t - 2.f;
            return 0.5f * (u * u * ((s + 1.f) * u + s) + 2.f);
        }
        case Ease::InElastic: return Elastic(t, 0.3f);
        // Mirrors the in-ease in both time and value: out(t) = 1 - in(1 - t).
        case Ease::OutElastic: return 1.f - Elastic(1.f - t, 0.3f);
        case Ease::InOutElastic:
            return t < 0.5f ? 0.5f * Elastic(2.f * t, 0.45f) : 1.f - 0.5f * Elastic(2.f - 2.f * t, 0.45f);
        case Ease::InBounce: return 1.f - OutBounce(1.f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? 0.5f * (1.f - OutBounce(1.f - 2.f * t)) : 0.5f * OutBounce(2.f * t - 1.f) + 0.5f;
    }
    // Reached only by a value outside the enum, which then eases linearly.
    return t;
}

}  // namespace

float TweenEasing::Evaluate(Ease ease, float t) {
    // The ends are returned as constants because some formulas miss them: InExpo would give 2^-10,
    // about 0.001, at 0.
    if (!(t > 0.f)) return 0.f;  // also NaN
    if (t >= 1.f) return 1.f;
    return Raw(ease, t);
}

// The table follows the order of the enum, so a new ease needs its name at the same position.
// kCount comes from the last enumerator and guards the index; other values give "Linear".
const char* TweenEasing::Name(Ease ease) {
    static const char* const kNames[] = {
        "Linear",     "InSine",     "OutSine",      "InOutSine",  "InQuad",    "OutQuad",      "InOutQuad",
        "InCubic",    "OutCubic",   "InOutCubic",   "InQuart",    "OutQuart",  "InOutQuart",   "InQuint",
        "OutQuint",   "InOutQuint", "InExpo",       "OutExpo",    "InOutExpo", "InCirc",       "OutCirc",
        "InOutCirc",  "InBack",     "OutBack",      "InOutBack",  "InElastic", "OutElastic",   "InOutElastic",
        "InBounce",   "OutBounce",  "InOutBounce"};
    int i = static_cast<int>(ease);
    return i >= 0 && i < kCount ? kNames[i] : "Linear";
}

}  // namespace sk
