#pragma once
// GestureLine: one stroke of a gesture figure, its points in drawing order.
#include <vector>

#include "engine/core/Math.h"

class GestureLine {
public:
    std::vector<sk::Vector2> points;
    // The stroke is a closed figure.
    bool closedLine = false;

    bool operator==(const GestureLine&) const = default;

    // A registered record, saved as {"points":[{"x":..,"y":..},..],"closedLine":..}: each coordinate the
    // shortest decimal that reads back as the same float (0.1f is written 0.1, not 0.10000000149).
    struct SavedCoordinate {
        float value = 0.f;
    };
    struct SavedPoint {
        SavedCoordinate x, y;
    };
    std::vector<SavedPoint> savedPoints() const;
    void setSavedPoints(const std::vector<SavedPoint>& saved);
};
