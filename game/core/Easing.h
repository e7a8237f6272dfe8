#pragma once
#include <functional>
#include <map>

// Penner's easing curves in the form of the tween.js library: each maps a fraction 0..1 to an eased one.
class Easing {
public:
    enum class Type {
        Linear = -1,
        QuadraticIn = 0, QuadraticOut = 1, QuadraticInOut = 2,
        CubicIn = 3, CubicOut = 4, CubicInOut = 5,
        QuarticIn = 6, QuarticOut = 7, QuarticInOut = 8,
        SinusoidalIn = 9, SinusoidalOut = 10, SinusoidalInOut = 11,
        ExponentialIn = 12, ExponentialOut = 13, ExponentialInOut = 14,
        CircularIn = 15, CircularOut = 16, CircularInOut = 17,
        ElasticIn = 18, ElasticOut = 19, ElasticInOut = 20,
        BackIn = 21, BackOut = 22, BackInOut = 23,
        BounceIn = 24, BounceOut = 25, BounceInOut = 26,
    };
    using Function = float (*)(float k);

    // Every type's curve (filled on first use).
    static const std::map<Type, Function>& interpolation();

private:
    Easing() = delete;
};
