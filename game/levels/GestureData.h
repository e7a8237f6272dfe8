#pragma once
// GestureData: a gesture figure, its strokes in drawing order.
#include <vector>

#include <nlohmann/json.hpp>

#include "game/levels/GestureLine.h"

class GestureData {
public:
    std::vector<GestureLine> lines;

    // {"lines":[..]}; reading is tolerant as for GestureLine.
    nlohmann::ordered_json ToJson() const;
    static GestureData FromJson(const nlohmann::ordered_json& json);

    bool operator==(const GestureData&) const = default;
};
