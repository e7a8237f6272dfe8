#include "game/levels/GestureSaveData.h"

nlohmann::ordered_json GestureSaveData::ToJson() const {
    nlohmann::ordered_json json;
    json["Datas"] = Datas;
    return json;
}

GestureSaveData GestureSaveData::FromJson(const nlohmann::ordered_json& json) {
    GestureSaveData data;
    if (!json.is_object()) throw nlohmann::json::type_error::create(302, "the saved templates are not an object", &json);
    if (auto it = json.find("Datas"); it != json.end()) data.Datas = it->get<std::vector<std::string>>();
    return data;
}

std::string GestureSaveData::ToJsonText() const { return ToJson().dump(); }

GestureSaveData GestureSaveData::FromJsonText(const std::string& text) {
    return FromJson(nlohmann::ordered_json::parse(text));
}

std::vector<GesturePattern> GestureSaveData::Patterns() const {
    std::vector<GesturePattern> patterns;
    patterns.reserve(Datas.size());
    for (const auto& text : Datas) patterns.push_back(GesturePattern::FromJsonText(text));
    return patterns;
}
