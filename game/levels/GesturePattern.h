#pragma once
// GesturePattern: a gesture template, the figure with its matching rules. A settings asset of the levels; its
// asset name is what the game shows as the template's name.
#include <string>

#include <nlohmann/json.hpp>

#include "game/levels/GestureData.h"

class GesturePattern {
public:
    // The asset's name (not part of the template's JSON).
    std::string name;

    std::string id;
    GestureData gesture;
    // The strokes must be drawn in the template's order.
    bool useLinesOrder = false;
    // Each stroke must be drawn in the template's direction.
    bool useLinesDirections = false;

    // {"id":..,"gesture":{..},"useLinesOrder":..,"useLinesDirections":..}; reading is tolerant as for
    // GestureLine.
    nlohmann::ordered_json ToJson() const;
    static GesturePattern FromJson(const nlohmann::ordered_json& json);
    // Compact JSON text; parsing throws nlohmann::json::exception for bad text.
    std::string ToJsonText() const;
    static GesturePattern FromJsonText(const std::string& text);
};
