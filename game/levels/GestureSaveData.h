#pragma once
// GestureSaveData: the gesture templates saved by the template tool, one JSON text of a GesturePattern each.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/levels/GesturePattern.h"

class GestureSaveData {
public:
    std::vector<std::string> Datas;

    // {"Datas":["..",..]}; reading is tolerant as for GestureLine.
    nlohmann::ordered_json ToJson() const;
    static GestureSaveData FromJson(const nlohmann::ordered_json& json);
    std::string ToJsonText() const;
    static GestureSaveData FromJsonText(const std::string& text);

    // Every saved template, parsed; throws nlohmann::json::exception when one is damaged.
    std::vector<GesturePattern> Patterns() const;
};
