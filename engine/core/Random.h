#pragma once
#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace sk {

// The engine's random generator: one shared stream, seedable so runs can be repeated. It starts from
// kDefaultSeed, so a process that never seeds it draws the same numbers every time.
class Random {
public:
    static constexpr std::uint32_t kDefaultSeed = 1;

    static void InitState(std::uint32_t seed);
    // Whole number in [minInclusive, maxExclusive); answers minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Real number in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Real number in [0, 1].
    static float value();
    // A point inside the circle of radius 1 (uniform over its area).
    static Vector2 insideUnitCircle();

private:
    static std::mt19937& Engine();
};

}  // namespace sk
