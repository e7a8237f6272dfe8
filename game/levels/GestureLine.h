#pragma once
// GestureLine: one stroke of a gesture figure, its points in drawing order.
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

class GestureLine {
public:
    std::vector<sk::Vector2> points;
    // The stroke is a closed figure.
    bool closedLine = false;

    // {"points":[{"x":..,"y":..},..],"closedLine":..}. Reading ignores unknown keys and keeps the defaults of
    // missing ones; a value of the wrong type throws nlohmann::json::exception.
    nlohmann::ordered_json ToJson() const;
    static GestureLine FromJson(const nlohmann::ordered_json& json);

    bool operator==(const GestureLine&) const = default;
};
