/*
 * Turns the three distances into one comparable closeness.
 */
#include "game/levels/Score.h"

#include "engine/core/Math.h"

float Score::score() const {
    using sk::Mathf::Clamp01;
    // Distances 25, 0 and 50 give (4 * 0.5 + 1 + 0) / 6 = 0.5; each term is clamped first, so one
    // huge distance cannot cancel the others.
    return Clamp01((4.f * Clamp01(1.f - positionDistance / 50.f) + Clamp01(1.f - curvatureDistance / 50.f) +
                    Clamp01(1.f - angleDistance / 50.f)) /
                   6.f);
}
