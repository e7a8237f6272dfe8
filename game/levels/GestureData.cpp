#include "game/levels/GestureData.h"

nlohmann::ordered_json GestureData::ToJson() const {
    nlohmann::ordered_json arr = nlohmann::ordered_json::array();
    for (const auto& line : lines) arr.push_back(line.ToJson());
    nlohmann::ordered_json json;
    json["lines"] = std::move(arr);
    return json;
}

GestureData GestureData::FromJson(const nlohmann::ordered_json& json) {
    GestureData data;
    if (!json.is_object()) throw nlohmann::json::type_error::create(302, "a gesture figure is not an object", &json);
    if (auto it = json.find("lines"); it != json.end()) {
        if (!it->is_array()) throw nlohmann::json::type_error::create(302, "\"lines\" is not an array", &json);
        for (const auto& line : *it) data.lines.push_back(GestureLine::FromJson(line));
    }
    return data;
}
