#pragma once

namespace sk {

// Easing of a tween: how its fraction of time maps to its fraction of the way (Penner's equations).
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

class TweenEasing {
public:
    // `t` is clamped to 0..1; every ease gives exactly 0 at 0 and 1 at 1 (Back and Elastic overshoot
    // in between).
    static float Evaluate(Ease ease, float t);
    static const char* Name(Ease ease);
    static constexpr int kCount = static_cast<int>(Ease::InOutBounce) + 1;
};

}  // namespace sk
