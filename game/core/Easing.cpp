/*
 * Computes each easing curve as a plain function of the fraction k and publishes the functions in
 * a table keyed by Easing::Type. Callers fetch a function pointer from that table once and then
 * call it with k, so the curves hold no state and may be shared. Most families come as In (slow
 * start), Out (the mirror image) and InOut (both halves joined at 0.5). No curve clamps its input
 * or its output.
 */
#include "game/core/Easing.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kElasticPeriod = 0.4f;
constexpr float kElasticShift = 0.1f;  // period / 4, the phase for an amplitude of 1
constexpr float kBack = 1.70158f;
// InOut curves are halved in height, so the pull-back needs a larger factor: BackIn dips to about
// -0.1, and with this value BackInOut also dips to about -0.1 after halving.
constexpr float kBackInOut = 1.70158f * 1.525f;

float Linear(float k) { return k; }

float QuadraticIn(float k) { return k * k; }
// Equals 1 - (1 - k)², the In curve turned round: 0.5 gives 0.75.
float QuadraticOut(float k) { return k * (2.f - k); }
float QuadraticInOut(float k) {
    // The InOut pattern used below: k is doubled, values under 1 take the In curve at half height,
    // and the rest is shifted to run the Out curve from 0.5 to 1. Here 0.75 becomes 1.5, then 0.5,
    // and returns 0.875.
    k *= 2.f;
    if (k < 1.f) return 0.5f * k * k;
    k -= 1.f;
    return -0.5f * (k * (k - 2.f) - 1.f);
}

float CubicIn(float k) { return k * k * k; }
float CubicOut(float k) {
    k -= 1.f;
    return k * k * k + 1.f;
}
float CubicInOut(float k) {
    k *= 2.f;
    if (k < 1.f) return 0.5f * k * k * k;
    k -= 2.f;
    return 0.5f * (k * k * k + 2.f);
}

float QuarticIn(float k) { return k * k * k * k; }
float QuarticOut(float k) {
    k -= 1.f;
    // An even power loses the sign of the shifted k, so it is subtracted from 1, where CubicOut
    // adds its cube.
    return 1.f - k * k * k * k;
}
float QuarticInOut(float k) {
    k *= 2.f;
    if (k < 1.f) return 0.5f * k * k * k * k;
    k -= 2.f;
    return -0.5f * (k * k * k * k - 2.f);
}

float SinusoidalIn(float k) { return 1.f - std::cos(k * kPi / 2.f); }
float SinusoidalOut(float k) { return std::sin(k * kPi / 2.f); }
float SinusoidalInOut(float k) { return 0.5f * (1.f - std::cos(kPi * k)); }

// The power alone would give 2^-10, about 0.001, at k = 0, so the start is pinned to exactly 0;
// ExponentialOut pins its end for the same reason.
float ExponentialIn(float k) { return k == 0.f ? 0.f : std::pow(2.f, 10.f * (k - 1.f)); }
float ExponentialOut(float k) { return k == 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * k); }
float ExponentialInOut(float k) {
    if (k == 0.f) return 0.f;
    if (k == 1.f) return 1.f;
    k *= 2.f;
    if (k < 1.f) return 0.5f * std::pow(2.f, 10.f * (k - 1.f));
    return 0.5f * (2.f - std::pow(2.f, -10.f * (k - 1.f)));
}

// The circular curves need k within 0..1: beyond it the value under the root can turn negative and
// the result is NaN.
float CircularIn(float k) { return 1.f - std::sqrt(1.f - k * k); }
float CircularOut(float k) {
    k -= 1.f;
    return std::sqrt(1.f - k * k);
}
float CircularInOut(float k) {
    k *= 2.f;
    if (k < 1.f) return -0.5f * (std::sqrt(1.f - k * k) - 1.f);
    k -= 2.f;
    return 0.5f * (std::sqrt(1.f - k * k) + 1.f);
}

// The quarter-period shift makes Wave(0) equal -1, which brings ElasticOut to 0 at its start and
// ElasticIn to 1 at its end.
float Wave(float k) { return std::sin((k - kElasticShift) * (2.f * kPi) / kElasticPeriod); }

float ElasticIn(float k) {
    if (k == 0.f) return 0.f;
    if (k == 1.f) return 1.f;
    k -= 1.f;
    return -(std::pow(2.f, 10.f * k) * Wave(k));
}
float ElasticOut(float k) {
    if (k == 0.f) return 0.f;
    if (k == 1.f) return 1.f;
    return std::pow(2.f, -10.f * k) * Wave(k) + 1.f;
}
float ElasticInOut(float k) {
    // Centres k on 0, where both branches meet: 0.5 becomes 0, Wave gives -1, and the result is
    // -0.5 + 1 = 0.5.
    k = k * 2.f - 1.f;
    if (k < 0.f) return -0.5f * (std::pow(2.f, 10.f * k) * Wave(k));
    return std::pow(2.f, -10.f * k) * Wave(k) * 0.5f + 1.f;
}

float BackIn(float k) { return k * k * ((kBack + 1.f) * k - kBack); }
float BackOut(float k) {
    k -= 1.f;
    return k * k * ((kBack + 1.f) * k + kBack) + 1.f;
}
float BackInOut(float k) {
    k *= 2.f;
    if (k < 1.f) return 0.5f * (k * k * ((kBackInOut + 1.f) * k - kBackInOut));
    k -= 2.f;
    return 0.5f * (k * k * ((kBackInOut + 1.f) * k + kBackInOut) + 2.f);
}

// Four parabolas of equal steepness, each moved to its own lowest point. 7.5625 is 2.75 squared,
// so the first reaches 1 at k = 1 / 2.75; the offsets 0.75, 0.9375 and 0.984375 make the later,
// shallower ones meet at 1 too. Changing one constant alone opens a jump between the pieces.
float BounceOut(float k) {
    if (k < 1.f / 2.75f) return 7.5625f * k * k;
    if (k < 2.f / 2.75f) {
        k -= 1.5f / 2.75f;
        return 7.5625f * k * k + 0.75f;
    }
    if (k < 2.5f / 2.75f) {
        k -= 2.25f / 2.75f;
        return 7.5625f * k * k + 0.9375f;
    }
    k -= 2.625f / 2.75f;
    return 7.5625f * k * k + 0.984375f;
}
float BounceIn(float k) { return 1.f - BounceOut(1.f - k); }
float BounceInOut(float k) {
    if (k < 0.5f) return BounceIn(k * 2.f) * 0.5f;
    return BounceOut(k * 2.f - 1.f) * 0.5f + 0.5f;
}

}  // namespace

const std::map<Easing::Type, Easing::Function>& Easing::interpolation() {
    // Built once and kept until the program ends, so the returned reference stays valid. A new
    // Type needs its own row here, since nothing ties the enum to the table.
    static const std::map<Type, Function> table = {
        {Type::Linear, Linear},
        {Type::QuadraticIn, QuadraticIn},     {Type::QuadraticOut, QuadraticOut},     {Type::QuadraticInOut, QuadraticInOut},
        {Type::CubicIn, CubicIn},             {Type::CubicOut, CubicOut},             {Type::CubicInOut, CubicInOut},
        {Type::QuarticIn, QuarticIn},         {Type::QuarticOut, QuarticOut},         {Type::QuarticInOut, QuarticInOut},
        {Type::SinusoidalIn, SinusoidalIn},   {Type::SinusoidalOut, SinusoidalOut},   {Type::SinusoidalInOut, SinusoidalInOut},
        {Type::ExponentialIn, ExponentialIn}, {Type::ExponentialOut, ExponentialOut}, {Type::ExponentialInOut, ExponentialInOut},
        {Type::CircularIn, CircularIn},       {Type::CircularOut, CircularOut},       {Type::CircularInOut, CircularInOut},
        {Type::ElasticIn, ElasticIn},         {Type::ElasticOut, ElasticOut},         {Type::ElasticInOut, ElasticInOut},
        {Type::BackIn, BackIn},               {Type::BackOut, BackOut},               {Type::BackInOut, BackInOut},
        {Type::BounceIn, BounceIn},           {Type::BounceOut, BounceOut},           {Type::BounceInOut, BounceInOut},
    };
    return table;
}
