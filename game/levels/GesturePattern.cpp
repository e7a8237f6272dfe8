#include "game/levels/GesturePattern.h"

nlohmann::ordered_json GesturePattern::ToJson() const {
    nlohmann::ordered_json json;
    json["id"] = id;
    json["gesture"] = gesture.ToJson();
    json["useLinesOrder"] = useLinesOrder;
    json["useLinesDirections"] = useLinesDirections;
    return json;
}

GesturePattern GesturePattern::FromJson(const nlohmann::ordered_json& json) {
    GesturePattern pattern;
    if (!json.is_object()) throw nlohmann::json::type_error::create(302, "a gesture template is not an object", &json);
    if (auto it = json.find("id"); it != json.end()) pattern.id = it->get<std::string>();
    if (auto it = json.find("gesture"); it != json.end() && !it->is_null()) pattern.gesture = GestureData::FromJson(*it);
    if (auto it = json.find("useLinesOrder"); it != json.end()) pattern.useLinesOrder = it->get<bool>();
    if (auto it = json.find("useLinesDirections"); it != json.end()) pattern.useLinesDirections = it->get<bool>();
    return pattern;
}

std::string GesturePattern::ToJsonText() const { return ToJson().dump(); }

GesturePattern GesturePattern::FromJsonText(const std::string& text) {
    return FromJson(nlohmann::ordered_json::parse(text));
}
