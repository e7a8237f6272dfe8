#pragma once
// GestureData: a gesture figure, its strokes in drawing order. A registered record: {"lines":[..]}.
#include <vector>

#include "game/levels/GestureLine.h"

class GestureData {
public:
    std::vector<GestureLine> lines;

    bool operator==(const GestureData&) const = default;
};
