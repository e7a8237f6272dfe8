#pragma once
// Score: how closely a drawn figure matches a gesture template. Smaller distances are closer; score() folds
// them into [0, 1], larger is better, and is the only thing compared.
#include <limits>

class Score {
public:
    float positionDistance = 0.f;
    float curvatureDistance = 0.f;
    float angleDistance = 0.f;

    constexpr Score() = default;
    constexpr Score(float position, float curvature, float angle)
        : positionDistance(position), curvatureDistance(curvature), angleDistance(angle) {}

    // Position weighs four times as much as curvature or direction; a distance of 50 or more adds nothing.
    float score() const;

    // Strictly greater by score().
    bool operator>(const Score& other) const { return score() > other.score(); }

    // The worst score: every distance at the largest float, score() 0.
    static constexpr Score MaxDistance() {
        constexpr float m = std::numeric_limits<float>::max();
        return {m, m, m};
    }
};
