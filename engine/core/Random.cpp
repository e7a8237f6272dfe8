#include "engine/core/Random.h"

namespace sk {

std::mt19937& Random::Engine() {
    static std::mt19937 engine{kDefaultSeed};
    return engine;
}

void Random::InitState(std::uint32_t seed) { Engine().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<long long> d(minInclusive, static_cast<long long>(maxExclusive) - 1);
    return static_cast<int>(d(Engine()));
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
    return minInclusive + (maxInclusive - minInclusive) * value();
}

float Random::value() {
    // 24 bits: every value is exact in a float and 1 is reachable.
    return static_cast<float>(Engine()() >> 8) / static_cast<float>((1u << 24) - 1);
}

Vector2 Random::insideUnitCircle() {
    // Drawn by rejection from the square: uniform over the disc, and repeatable from a seed.
    for (;;) {
        Vector2 p{Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (p.x * p.x + p.y * p.y <= 1.f) return p;
    }
}

}  // namespace sk
